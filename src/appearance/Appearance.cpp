#include "appearance/Appearance.h"

namespace rilo {

namespace {
constexpr int FontFlags = 3;      // screen and printer fonts
constexpr int PrinterFlags = 256; // the chosen printer's device context
const QChar CR(13);
const QString TopMargin(3, CR); // the printer gives it four blank lines

// Code units of the character at pos: a surrogate pair is one character.
qsizetype characterLength(const QString& text, qsizetype pos) {
    const bool pair =
        pos + 1 < text.size() && text[pos].isHighSurrogate() && text[pos + 1].isLowSurrogate();
    return pair ? 2 : 1;
}
} // namespace

void Appearance::chooseFont() {
    CommonDialog& dlg = dialog_;
    const FontSpec active = boxes_.active().font();
    dlg.font.name = active.name;
    dlg.font.size = active.size;
    dlg.font.bold = active.bold;
    dlg.font.italic = active.italic;
    dlg.font.strikethru = active.strikethru;
    dlg.font.underline = active.underline;
    dlg.flags = FontFlags;
    try {
        if (!dlg.showFont())
            return;
    } catch (const CancelError&) {
        return; // Cancel changes nothing, whichever command set cancelError
    }
    for (TextBox* box : boxes_.both()) {
        box->setFontName(dlg.font.name);
        box->setFontSize(dlg.font.size);
        box->setFontBold(dlg.font.bold);
        box->setFontItalic(dlg.font.italic);
        box->setFontStrikethru(dlg.font.strikethru);
        box->setFontUnderline(dlg.font.underline);
    }
}

bool Appearance::chooseColor() {
    try {
        return dialog_.showColor();
    } catch (const CancelError&) {
        return false;
    }
}

void Appearance::chooseTextColour() {
    if (!chooseColor())
        return;
    for (TextBox* box : boxes_.both())
        box->setForeColor(dialog_.color);
}

void Appearance::chooseBackgroundColour() {
    if (!chooseColor())
        return;
    for (TextBox* box : boxes_.both())
        box->setBackColor(dialog_.color);
}

void Appearance::print() {
    CommonDialog& dlg = dialog_;
    dlg.flags = PrinterFlags;
    dlg.cancelError = true;
    try {
        dlg.showPrinter();
        const TextBox& box = boxes_.active();
        const FontSpec font = box.font();
        Printer& printer = printer_;
        printer.setFontName(font.name);
        printer.setFontBold(font.bold);
        printer.setFontItalic(font.italic);
        printer.setFontSize(font.size);
        printer.printLine({PrintItem::ofText(TopMargin)});
        printText(printer, box.text());
        printer.endDoc();
    } catch (const std::exception&) {
        // Cancel and a printer that gave up end the command; the document is
        // left as it was, and nothing is said.
    }
}

// A CR ends a line and takes the character after it along, whatever that is;
// a lone LF stays in its line. The last line is printed even when empty.
void Appearance::printText(Printer& printer, const QString& text) {
    const auto printPending = [&printer](const QString& line) {
        printer.printLine({PrintItem::toColumn(PrintIndent), PrintItem::ofText(line)});
    };
    qsizetype start = 0;
    for (qsizetype cr = text.indexOf(CR); cr >= 0; cr = text.indexOf(CR, start)) {
        printPending(text.mid(start, cr - start));
        start = cr + 1 + characterLength(text, cr + 1);
    }
    printPending(text.mid(start));
}

} // namespace rilo
