#pragma once

#include "platform/Toolkit.h"
#include "workspace/Workspace.h"

#include <memory>

namespace rilo {

// The small dialog that takes a line number and puts the caret at the start
// of that line of the document. Made when first opened and kept, hidden,
// between uses.
class GoToLineDialog {
public:
    static const QString Title;

    GoToLineDialog(Toolkit& toolkit, Workspace& workspace, Window& owner)
        : toolkit_(toolkit), workspace_(workspace), owner_(owner) {}

    // Shows the dialog with the caret's line number, selected.
    void open();
    // Goes to the line typed; text that is no number is said and leaves the
    // dialog open.
    void go();
    void close();

    static QString promptFor(Pos lineCount);
    static QString notANumber();

    std::unique_ptr<Window> window;
    Label* prompt = nullptr;
    TextBox* lineBox = nullptr;
    Button* goButton = nullptr;
    Button* cancelButton = nullptr;

private:
    void create();

    Toolkit& toolkit_;
    // The document the user works on.
    Document& document() const { return workspace_.current(); }

    Workspace& workspace_;
    Window& owner_;
};

} // namespace rilo
