#pragma once

#include "files/RecoveryKeeper.h"
#include "workspace/Workspace.h"

#include <map>

namespace rilo {

// Keeps the unsaved edits of every open document in a recovery file of its
// own: the keeper hears of each change of a modified document, of each save
// (the document no longer modified) and of each document closed.
class DocumentRecovery {
public:
    DocumentRecovery(Workspace& workspace, RecoveryKeeper& keeper);

    // A document restored from the recovery file at `file` takes it over.
    void restored(Document& document, const QString& file);
    // Every document goes without being saved (the window closes after the
    // save question): their recovery files go with them.
    void closingAll();

private:
    void follow(Document& document);
    RecoveryKeeper::Key keyOf(const Document& document);
    static RecoveryKeeper::Source sourceOf(const Document& document);

    RecoveryKeeper& keeper_;
    std::map<const Document*, RecoveryKeeper::Key> keys_;
    RecoveryKeeper::Key lastKey_ = 0;
};

} // namespace rilo
