#include "appearance/Appearance.h"

namespace rilo {

namespace {
const QChar CR(13);
const QChar LF(10);
const QString TopMargin(3, CR); // the printer gives it four blank lines

void setFont(TextBox& box, const FontSpec& font) {
    box.setFontName(font.name);
    box.setFontSize(font.size);
    box.setFontBold(font.bold);
    box.setFontItalic(font.italic);
    box.setFontStrikethru(font.strikethru);
    box.setFontUnderline(font.underline);
}
} // namespace

TextLook Appearance::look() const {
    const TextBox& box = workspace_.current().box();
    return {box.font(), box.foreColor(), box.backColor()};
}

void Appearance::setLook(const TextLook& look) {
    for (TextBox* box : workspace_.allBoxes()) {
        // Each change of a box's font lays its text out again.
        if (box->font() != look.font)
            setFont(*box, look.font);
        box->setForeColor(look.foreColor);
        box->setBackColor(look.backColor);
    }
}

void Appearance::chooseFont() {
    const std::optional<FontSpec> chosen = dialog_.chooseFont(workspace_.current().box().font());
    if (!chosen)
        return;
    for (TextBox* box : workspace_.allBoxes())
        setFont(*box, *chosen);
}

std::optional<Color> Appearance::chooseColour() {
    const std::optional<Color> chosen = dialog_.chooseColor(lastColour_);
    if (chosen)
        lastColour_ = *chosen;
    return chosen;
}

void Appearance::chooseTextColour() {
    if (const std::optional<Color> chosen = chooseColour())
        for (TextBox* box : workspace_.allBoxes())
            box->setForeColor(*chosen);
}

void Appearance::chooseBackgroundColour() {
    if (const std::optional<Color> chosen = chooseColour())
        for (TextBox* box : workspace_.allBoxes())
            box->setBackColor(*chosen);
}

void Appearance::print() {
    const TextBox& box = workspace_.current().box();
    const std::optional<PrintChoice> choice = dialog_.choosePrinter(box.selLength() > 0);
    if (!choice)
        return;
    try {
        const FontSpec font = box.font();
        Printer& printer = printer_;
        printer.setPages(choice->range == PrintRange::Pages ? choice->pages : PageRanges{});
        printer.setFontName(font.name);
        printer.setFontBold(font.bold);
        printer.setFontItalic(font.italic);
        printer.setFontSize(font.size);
        printer.printLine({PrintItem::ofText(TopMargin)});
        printText(printer, choice->range == PrintRange::Selection ? box.selText() : box.text());
        printer.endDoc();
    } catch (const std::exception&) {
        // A printer that gave up ends the command; the document is left as
        // it was, and nothing is said.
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
