#pragma once

#include "document/EditingBoxes.h"
#include "platform/Printer.h"
#include "platform/Services.h"

#include <QString>
#include <optional>

namespace rilo {

// Font and colours of the editing boxes, and printing the document.
//
// Both boxes always carry the same font and colours, so that switching the
// wrap mode changes nothing in the text's look.
class Appearance {
public:
    // The column that every printed line of the document starts at.
    static constexpr int PrintIndent = 6;

    Appearance(EditingBoxes& boxes, CommonDialog& dialog, Printer& printer)
        : boxes_(boxes), dialog_(dialog), printer_(printer) {}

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

    EditingBoxes& boxes_;
    CommonDialog& dialog_;
    Printer& printer_;
    Color lastColour_ = 0;
};

} // namespace rilo
