#pragma once

// Where a QScintilla box places every character of some lines: the same
// code measures the editor's own build and Debian's unchanged one, so that a
// difference between them is a difference of the library alone.

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

namespace rilo::test {

struct MeasuredFont {
    QString family;
    double points = 10.5;
    bool bold = false;
    bool coloured = false; // HTML colouring, which cuts lines into style runs
};

// The font of every style, as the editor gives it: family, size and weight,
// and nothing of the way the library lays text out.
inline QFont plainFont(const MeasuredFont& m) {
    QFont font(m.family);
    font.setPointSizeF(m.points);
    font.setBold(m.bold);
    return font;
}

// For each line, the x of the end of each of its UTF-16 code units (the
// second of a pair holds the same as the first), from the line's start.
inline std::vector<std::vector<long>> characterPositions(QsciScintilla& box, const MeasuredFont& m,
                                                         const QStringList& lines) {
    using B = QsciScintillaBase;
    box.setUtf8(true);
    for (int margin = 0; margin < 5; ++margin)
        box.setMarginWidth(margin, 0);
    box.setWrapMode(QsciScintilla::WrapNone);
    const QFont font = plainFont(m);
    QsciLexerHTML lexer;
    if (m.coloured) {
        lexer.setDefaultFont(font);
        lexer.setFont(font, -1);
        box.setLexer(&lexer);
    } else {
        box.setLexer(nullptr);
        box.setFont(font);
    }
    box.setText(lines.join(u'\n'));
    box.SendScintilla(B::SCI_COLOURISE, 0, -1);

    std::vector<std::vector<long>> all;
    for (int line = 0; line < lines.size(); ++line) {
        const long start = box.SendScintilla(B::SCI_POSITIONFROMLINE, line);
        const long x0 = box.SendScintilla(B::SCI_POINTXFROMPOSITION, 0, start);
        std::vector<long> xs;
        long byte = start;
        const QString& text = lines.at(line);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
            byte += QString(text.mid(i, pair ? 2 : 1)).toUtf8().size();
            const long x = box.SendScintilla(B::SCI_POINTXFROMPOSITION, 0, byte) - x0;
            xs.push_back(x);
            if (pair) {
                xs.push_back(x);
                ++i;
            }
        }
        all.push_back(std::move(xs));
    }
    box.setLexer(nullptr);
    return all;
}

} // namespace rilo::test
