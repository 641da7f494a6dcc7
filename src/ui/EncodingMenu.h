#pragma once

#include "files/FileCommands.h"
#include "files/FormatCommands.h"
#include "platform/Menu.h"
#include "workspace/Workspace.h"

#include <array>
#include <vector>

namespace rilo {

// The submenu of the file menu that reads the file again in a chosen
// encoding, sets the encoding of the next save and the document's line ends,
// with a check mark on the document's own.
class EncodingMenu {
public:
    // Fills top, an empty submenu of the file menu.
    EncodingMenu(Menu& top, Workspace& workspace, FileCommands& files, FormatCommands& formats);

    // Puts the check marks on the document's format.
    void showFormat();

    struct Choice {
        QString encoding;
        bool bom = false;
        MenuItem* item = nullptr;
    };
    MenuItem* autoDetectItem = nullptr;
    std::vector<Choice> reopenChoices;
    std::vector<Choice> saveChoices;
    std::array<MenuItem*, 3> lineEndItems{}; // CR LF, LF, CR

private:
    void addEncodings(Menu& menu, const QString& prefix, std::vector<Choice>& choices,
                      bool utf16Bom);

    // The document the user works on.
    Document& document() const { return workspace_.current(); }

    Workspace& workspace_;
    FileCommands& files_;
    FormatCommands& formats_;
};

} // namespace rilo
