#include "appearance/Appearance.h"

namespace rilo {

namespace {
constexpr int FontFlags = 3;      // screen and printer fonts
constexpr int PrinterFlags = 256; // the chosen printer's device context
const QChar CR(13);
const QChar LF(10);
const QString TopMargin(3, CR); // the printer gives it four blank lines
} // namespace

void Appearance::chooseFont() {
    CommonDialog& dlg = dialog_;
    const FontSpec active = workspace_.current().box().font();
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
    for (TextBox* box : workspace_.allBoxes()) {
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
    for (TextBox* box : workspace_.allBoxes())
        box->setForeColor(dialog_.color);
}

void Appearance::chooseBackgroundColour() {
    if (!chooseColor())
        return;
    for (TextBox* box : workspace_.allBoxes())
        box->setBackColor(dialog_.color);
}

void Appearance::print() {
    CommonDialog& dlg = dialog_;
    dlg.flags = PrinterFlags;
    dlg.cancelError = true;
    const TextBox& box = workspace_.current().box();
    dlg.printSelectionOffered = box.selLength() > 0;
    dlg.printRange = PrintRange::All;
    dlg.printPages.clear();
    try {
        dlg.showPrinter();
        const bool selectionOnly = dlg.printRange == PrintRange::Selection;
        const FontSpec font = box.font();
        Printer& printer = printer_;
        printer.setPages(dlg.printRange == PrintRange::Pages ? dlg.printPages : PageRanges{});
        printer.setFontName(font.name);
        printer.setFontBold(font.bold);
        printer.setFontItalic(font.italic);
        printer.setFontSize(font.size);
        printer.printLine({PrintItem::ofText(TopMargin)});
        printText(printer, selectionOnly ? box.selText() : box.text());
        printer.endDoc();
    } catch (const std::exception&) {
        // Cancel and a printer that gave up end the command; the document is
        // left as it was, and nothing is said.
    }
}

// CR LF, a lone CR and a lone LF each end a line, as they do in the editing
// box; every other character is printed. The last line is printed even when
// empty.
void Appearance::printText(Printer& printer, const QString& text) {
    const auto printLine = [&printer](QStringView line) {
        printer.printLine({PrintItem::toColumn(PrintIndent), PrintItem::ofText(line.toString())});
    };
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != CR && c != LF)
            continue;
        printLine(QStringView(text).sliced(start, i - start));
        if (c == CR && i + 1 < size && text[i + 1] == LF)
            ++i;
        start = i + 1;
    }
    printLine(QStringView(text).sliced(start));
}

} // namespace rilo
