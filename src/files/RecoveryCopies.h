#pragma once

#include "document/Document.h"
#include "document/RecoveryFile.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <vector>

namespace rilo {

// What keeping a recovery copy of a document came to.
struct RecoveryOutcome {
    enum class Kind { NotNeeded, Written, Failed };
    Kind kind = Kind::NotNeeded;
    QString path;          // the copy written, or the one that could not be
    QString systemMessage; // why it could not be
};

// A recovery file found in the folder, read as far as naming it needs.
struct FoundRecoveryCopy {
    QString fileName;
    RecoveryRead read; // its header, or why it could not be read
};

// Copies of documents with unsaved edits, kept in the user's recovery folder
// so that the program may end without asking and lose nothing. Each
// document's copy has a name of its own, which no run of the program used
// before: its file's name, the time of the first copy and the process.
class RecoveryCopies {
public:
    explicit RecoveryCopies(QString folder) : folder_(std::move(folder)) {}

    const QString& folder() const { return folder_; }

    // Writes the document's text to its copy when it has unsaved edits,
    // with its file, format and the time; a document without them needs none.
    RecoveryOutcome keep(const Document& document);

    // The copies in the folder, oldest first, their text left unread.
    std::vector<FoundRecoveryCopy> find() const;

private:
    QString copyPathFor(const Document& document);

    QString folder_;
    // Each document keeps to its copy from one termination request to the next.
    std::map<const Document*, QString> copyPaths_;
};

} // namespace rilo
