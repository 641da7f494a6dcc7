#pragma once

#include "files/FileCommands.h"
#include "platform/Programs.h"
#include "platform/Services.h"
#include "workspace/Workspace.h"

namespace rilo {

// Shows the document in the desktop's web browser, from its file: a document
// that is modified or was never saved is saved first, if the user agrees.
class BrowserPreview {
public:
    BrowserPreview(Workspace& workspace, FileCommands& files, MessageBox& messages,
                   ProgramStarter& programs)
        : workspace_(workspace), files_(files), messages_(messages), programs_(programs) {}

    // True when the browser was started.
    bool show();

    static QString saveFirstQuestion();
    static QString fileGone(const QString& path);
    static QString browserFailed(const QString& path);

private:
    // True once the file holds the text as it stands.
    bool savedFirst();

    // The document the user works on.
    Document& document() const { return workspace_.current(); }

    Workspace& workspace_;
    FileCommands& files_;
    MessageBox& messages_;
    ProgramStarter& programs_;
};

} // namespace rilo
