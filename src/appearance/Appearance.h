#pragma once

#include <QString>

namespace rilo {

class Form1;
class Printer;

// Font and colours of the editing boxes, and printing the document.
//
// Both boxes always carry the same font and colours, so that switching the
// wrap mode changes nothing in the text's look.
class Appearance {
public:
    // The column that every printed line of the document starts at.
    static constexpr int PrintIndent = 6;

    explicit Appearance(Form1& form) : f(form) {}

    void ffont();
    void fcor();
    void fcolo();
    void printdoc();

private:
    // Shows the colour dialog; true when the user chose a colour.
    bool chooseColor();
    void printText(Printer& printer, const QString& text);

    Form1& f;
};

} // namespace rilo
