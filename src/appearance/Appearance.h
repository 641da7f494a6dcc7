#pragma once

#include "platform/Printer.h"
#include "platform/Services.h"
#include "workspace/Workspace.h"

#include <QString>
#include <optional>

namespace rilo {

// The font and colours of the text, the same in every editing box.
struct TextLook {
    FontSpec font;
    Color foreColor = 0;
    Color backColor = 0;
    bool operator==(const TextLook&) const = default;
};

// Font and colours of the editing boxes, and printing the document.
//
// Every box of every document carries the same font and colours, so that
// switching the wrap mode or the document changes nothing in the text's look.
class Appearance {
public:
    // The column that every printed line of the document starts at.
    static constexpr int PrintIndent = 6;

    Appearance(Workspace& workspace, CommonDialog& dialog, Printer& printer)
        : workspace_(workspace), dialog_(dialog), printer_(printer) {}

    // The look of the current box, which every box shares.
    TextLook look() const;
    // Gives every box of every document the look.
    void setLook(const TextLook& look);

    void chooseFont();
    void chooseTextColour();
    void chooseBackgroundColour();
    // Prints the active box's text, or its selection or the pages that the
    // print dialog chose, in the box's font.
    void print();

private:
    // Shows the colour dialog at the colour last chosen in it, for the text
    // or the background; nothing on Cancel.
    std::optional<Color> chooseColour();
    void printText(Printer& printer, const QString& text);

    Workspace& workspace_;
    CommonDialog& dialog_;
    Printer& printer_;
    Color lastColour_ = 0;
};

} // namespace rilo
