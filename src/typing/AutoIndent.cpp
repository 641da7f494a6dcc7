#include "typing/AutoIndent.h"

#include "platform/TextBox.h"
#include "text/LineEnds.h"

#include <algorithm>

namespace rilo {

namespace {

// How far back the indentation of a line and its last character are looked
// for: a key costs the same on a line of any length.
constexpr Pos LookedAt = 1024;
// How many lines before the caret's tell the level of indentation.
constexpr Pos LinesLookedAt = 200;
constexpr int FallbackSpaces = 4;

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The text from the start of the caret's line to the caret, at most LookedAt
// code units of it.
QString lineBeforeCaret(const TextBox& box, Pos caret) {
    const Pos start = box.lineStart(box.lineOf(caret));
    return box.textRange(start, std::min(caret - start, LookedAt));
}

// The last character before `caret` on its line that is no space or tab.
QChar lastMark(const TextBox& box, Pos caret, Pos lineStart) {
    const Pos stop = std::max(lineStart, caret - LookedAt);
    for (Pos at = caret - 1; at >= stop; --at)
        if (const QChar c = box.charAt(at); !isBlank(c))
            return c;
    return {};
}

void breakLine(TextBox& box) {
    const Pos caret = box.selStart();
    const qint64 line = box.lineOf(caret);
    QString inserted = lineEndChars(box.lineEnd());
    inserted += leadingIndent(lineBeforeCaret(box, caret));
    if (lastMark(box, caret, box.lineStart(line)) == u'{')
        inserted += indentUnit(box, line);
    box.setSelText(inserted);
}

// Before a "}" typed after the indentation alone: one level of it goes.
void outdent(TextBox& box) {
    if (box.selLength() != 0)
        return;
    const Pos caret = box.selStart();
    const qint64 line = box.lineOf(caret);
    const Pos lineStart = box.lineStart(line);
    if (caret == lineStart || caret - lineStart > LookedAt)
        return;
    const QString before = box.textRange(lineStart, caret - lineStart);
    if (leadingIndent(before).size() != before.size())
        return;
    const QString unit = indentUnit(box, line);
    qsizetype cut = 1;
    if (!before.endsWith(u'\t')) {
        cut = 0;
        while (cut < unit.size() && cut < before.size() &&
               before.at(before.size() - 1 - cut) == u' ')
            ++cut;
    }
    box.select(caret - cut, cut);
    box.setSelText({});
}

} // namespace

QStringView leadingIndent(QStringView line) {
    qsizetype n = 0;
    while (n < line.size() && isBlank(line.at(n)))
        ++n;
    return line.first(n);
}

QString indentUnit(const TextBox& box, qint64 line) {
    int fewestSpaces = 0;
    for (qint64 l = line; l >= 0 && l > line - LinesLookedAt; --l) {
        const Pos start = box.lineStart(l);
        const QString head = box.textRange(start, 16);
        const QStringView indent = leadingIndent(head);
        // A blank line says nothing, nor does the " * " of a comment block.
        if (indent.isEmpty() || indent.size() == head.size() || head.at(indent.size()) == u'*')
            continue;
        if (indent.front() == u'\t')
            return QStringLiteral("\t");
        if (fewestSpaces == 0 || indent.size() < fewestSpaces)
            fewestSpaces = int(indent.size());
    }
    return QString(fewestSpaces ? fewestSpaces : FallbackSpaces, u' ');
}

void AutoIndent::keyTyped(int& key, TextBox& box) const {
    if (!on_ || box.columnSelected())
        return;
    if (key == keys::Enter) {
        breakLine(box);
        key = 0;
    } else if (key == u'}') {
        outdent(box);
    }
}

} // namespace rilo
