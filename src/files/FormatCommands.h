#pragma once

#include "platform/Services.h"
#include "workspace/Workspace.h"

namespace rilo {

// The commands that change how the document is written, not what it says:
// the encoding of the next save, and the line ends of every line.
class FormatCommands {
public:
    FormatCommands(Workspace& workspace, MessageBox& messages)
        : workspace_(workspace), messages_(messages) {}

    // The next save writes in `encoding`, with or without a byte-order mark.
    // The file then differs from what a save would write, so the document
    // counts as modified. A page that declares another charset is offered
    // its declaration rewritten, in one undo step with the change of
    // encoding.
    void saveIn(const QString& encoding, bool bom);

    // Makes every line end of the text `end`, as one edit that one undo
    // takes back, and gives new lines that end too. The caret stays on its
    // line.
    void convertLineEnds(LineEnd end);

private:
    // The document the user works on.
    Document& document() const { return workspace_.current(); }

    Workspace& workspace_;
    MessageBox& messages_;
};

} // namespace rilo
