/*
 * Decides which language a document is coloured as and which colour each kind of token gets, then
 * hands both to the editing boxes of the document. syntaxFor goes by the file's suffix first and
 * only then looks at the first HeadLength code units for a page's opening. syntaxColoursFor builds
 * each token's colour from a fixed hue and saturation, moving its lightness until it meets
 * MinContrast against the background and turning its hue when it sits too near the plain text's
 * colour. SyntaxColouring runs apply again on the current document's pathChanged, on each later
 * documentOpened, and on every open document through applyToAll.
 */
#include "appearance/SyntaxColouring.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace rilo {

namespace {

// How much of the text decides whether it starts as a page does.
constexpr Pos HeadLength = 1024;

// Outer whitespace is trimmed, then a byte-order mark and any whitespace after it, so a page with
// a blank first line or a BOM still counts; openings match in any case, so "<!DOCTYPE HTML>"
// counts too.
bool startsAsPage(QStringView head) {
    head = head.trimmed();
    if (head.startsWith(u'\xFEFF'))
        head = head.sliced(1).trimmed();
    static const char* const openings[] = {"<!doctype html", "<html",  "<head", "<body",
                                           "<meta",          "<title", "<!--",  "<?php"};
    for (const char* opening : openings)
        if (head.startsWith(QLatin1String(opening), Qt::CaseInsensitive))
            return true;
    // An XHTML page begins with its XML declaration.
    return head.startsWith(QLatin1String("<?xml"), Qt::CaseInsensitive) &&
           head.contains(QLatin1String("<html"), Qt::CaseInsensitive);
}

struct Rgb {
    double r, g, b; // 0 to 1
};

// A Color holds red in its low byte, green in the next and blue in the third: 0x336699 gives r
// 0.6, g 0.4, b 0.2.
Rgb rgbOf(Color c) {
    return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
}

Color colorOf(Rgb c) {
    // Components are clamped to 0..1 before rounding, so a value a little past 1 from fromHsl
    // cannot carry into the next colour's byte.
    auto byte = [](double v) { return Color(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16);
}

// Each sRGB component is made linear before weighting, so white gives 1 and black 0.
double luminance(Color c) {
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const Rgb x = rgbOf(c);
    return 0.2126 * linear(x.r) + 0.7152 * linear(x.g) + 0.0722 * linear(x.b);
}

Rgb fromHsl(double hue, double saturation, double lightness) {
    const double c = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
    const double m = lightness - c / 2;
    Rgb rgb{0, 0, 0};
    if (h < 1)
        rgb = {c, x, 0};
    else if (h < 2)
        rgb = {x, c, 0};
    else if (h < 3)
        rgb = {0, c, x};
    else if (h < 4)
        rgb = {0, x, c};
    else if (h < 5)
        rgb = {x, 0, c};
    else
        rgb = {c, 0, x};
    return {rgb.r + m, rgb.g + m, rgb.b + m};
}

// A token's hue at the lightness nearest to the one it looks best at that
// stands out from the background: lighter on a dark one, darker on a light.
Color readableOn(Color back, double hue, double saturation) {
    // Lightness moves towards white when white stands out more from the background than black
    // does: on black, white scores 21 and black 1.
    const bool lighter = contrastRatio(0xFFFFFF, back) > contrastRatio(0x000000, back);
    double lightness = 0.45;
    // The loop takes at most 101 steps of 0.01 from 0.45. Lightness reaches 1 after 55 steps, or 0
    // after 45, and the clamp then repeats the same colour, so when no step passes, white or black
    // is returned.
    for (int step = 0; step <= 100; ++step) {
        const Color c = colorOf(fromHsl(hue, saturation, lightness));
        if (contrastRatio(c, back) >= MinContrast)
            return c;
        lightness = std::clamp(lightness + (lighter ? 0.01 : -0.01), 0.0, 1.0);
    }
    return lighter ? 0xFFFFFF : 0x000000;
}

double distance(Color a, Color b) {
    // A Euclidean distance in the 0..1 RGB cube, from 0 up to about 1.73.
    const Rgb x = rgbOf(a), y = rgbOf(b);
    return std::sqrt((x.r - y.r) * (x.r - y.r) + (x.g - y.g) * (x.g - y.g) +
                     (x.b - y.b) * (x.b - y.b));
}

// A token's colour, turned to another hue when it would look like the plain
// text.
Color tokenColour(Color text, Color back, double hue, double saturation) {
    Color c = readableOn(back, hue, saturation);
    // Up to five turns of 60 degrees, with saturation raised to at least 0.5 so a grey-ish hue
    // such as the comment's 0.2 can differ. The loop stops at the first colour 0.25 or more away
    // from the text; if none is that far, the last one tried is kept.
    for (int turn = 1; turn < 6 && distance(c, text) < 0.25; ++turn)
        c = readableOn(back, hue + 60 * turn, std::max(saturation, 0.5));
    return c;
}

} // namespace

Syntax syntaxFor(const QString& path, QStringView head) {
    // The suffix is lowercased, so "INDEX.HTM" is Html; the head decides only when no suffix
    // matches.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("java"))
        return Syntax::Java;
    if (suffix == QLatin1String("css"))
        return Syntax::Css;
    if (suffix == QLatin1String("js") || suffix == QLatin1String("mjs"))
        return Syntax::JavaScript;
    for (const char* page : {"html", "htm", "xhtml", "php", "jsp"})
        if (suffix == QLatin1String(page))
            return Syntax::Html;
    return startsAsPage(head) ? Syntax::Html : Syntax::None;
}

double contrastRatio(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 keeps the ratio finite: white on black gives 1.05 / 0.05 = 21, and swapping the two
    // colours gives the same ratio.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SyntaxColours syntaxColoursFor(Color text, Color back) {
    SyntaxColours c;
    c.text = text;
    c.back = back;
    c.tag = tokenColour(text, back, 215, 0.75);
    c.attribute = tokenColour(text, back, 25, 0.8);
    c.string = tokenColour(text, back, 330, 0.65);
    c.comment = tokenColour(text, back, 120, 0.2);
    c.keyword = tokenColour(text, back, 275, 0.6);
    c.number = tokenColour(text, back, 180, 0.7);
    c.entity = tokenColour(text, back, 45, 0.8);
    return c;
}

namespace {

bool hasLineLongerThan(const TextBox& box, Pos limit) {
    // A box no longer than the limit cannot hold a longer line, so short documents skip the walk
    // through the lines.
    if (box.length() <= limit)
        return false;
    const Pos lines = box.lineCount();
    Pos start = 0;
    for (Pos line = 1; line <= lines; ++line) {
        const Pos next = box.lineStart(line);
        // A line's length here is the distance between two line starts, so it includes the line's
        // end.
        if (next - start > limit)
            return true;
        start = next;
    }
    return false;
}

} // namespace

SyntaxColouring::SyntaxColouring(Workspace& workspace) : workspace_(workspace) {
    auto follow = [this](Document& document) {
        // The document is the connection's context, so Qt drops the lambda when that document is
        // destroyed.
        QObject::connect(&document, &Document::pathChanged, &document,
                         [this, &document] { apply(document); });
    };
    follow(workspace.current());
    QObject::connect(&workspace, &Workspace::documentOpened, &workspace,
                     [this, follow](Document& document) {
                         follow(document);
                         apply(document);
                     });
}

void SyntaxColouring::applyToAll() {
    for (int i = 0; i < workspace_.count(); ++i)
        apply(workspace_.at(i));
}

void SyntaxColouring::apply(Document& document) {
    const QString& path = document.path();
    TextBox& active = document.box();
    // Size and line length are judged on the active box alone, and its colours give the token
    // colours, which are also computed when the syntax is None.
    const bool colour = colouringOn_ && active.length() <= LargestColouredDocument &&
                        !hasLineLongerThan(active, LongestColouredLine);
    const Syntax syntax = colour ? syntaxFor(path, active.textRange(0, HeadLength)) : Syntax::None;
    const SyntaxColours colours = syntaxColoursFor(active.foreColor(), active.backColor());
    for (TextBox* box : document.boxes().both()) {
        box->setSyntax(syntax, colours);
        box->setLineNumbersShown(lineNumbersOn_);
        box->setFoldingShown(foldingOn_);
    }
}

} // namespace rilo
