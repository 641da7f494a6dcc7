/*
 * Turns the user's typed text into a line number and moves the caret there. lineNumberFrom maps
 * full-width digits and signs to ASCII, accepts one leading sign and clamps the number into
 * 1..lineCount; goToLine clamps again and turns it into the box's zero-based line.
 */
#include "search/GoToLine.h"

#include <algorithm>

namespace rilo {

std::optional<Pos> lineNumberFrom(QStringView text, Pos lineCount) {
    QString digits;
    for (QChar c : text.trimmed()) {
        // Full-width digits and signs, as a Japanese input method types them.
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
        else if (c == QChar(0xFF0B))
            c = u'+';
        else if (c == QChar(0xFF0D) || c == QChar(0x2212))
            c = u'-';
        digits += c;
    }
    if (digits.isEmpty())
        return std::nullopt;
    const bool negative = digits.startsWith(u'-');
    const QStringView magnitude =
        QStringView(digits).sliced(digits.startsWith(u'-') || digits.startsWith(u'+') ? 1 : 0);
    // A lone sign gives nullopt; isDigit also accepts non-ASCII digits, which the check above 127
    // refuses.
    if (magnitude.isEmpty() ||
        !std::all_of(magnitude.begin(), magnitude.end(), [](QChar c) { return c.isDigit(); }) ||
        std::any_of(magnitude.begin(), magnitude.end(), [](QChar c) { return c.unicode() > 127; }))
        return std::nullopt;
    // A box with no lines still counts one, so "5" on an empty box gives 1.
    const Pos last = std::max<Pos>(lineCount, 1);
    // Any negative number, such as "-5", means the first line.
    if (negative)
        return 1;
    bool ok = false;
    const qlonglong n = magnitude.toLongLong(&ok);
    // Too many digits for a number is past the last line all the same.
    if (!ok)
        return last;
    return std::clamp<Pos>(n, 1, last);
}

void goToLine(TextBox& box, Pos lineNumber) {
    // A lineNumber of 10 in a 3-line box clamps to 3, so line index 2.
    const Pos line = std::clamp<Pos>(lineNumber, 1, std::max<Pos>(box.lineCount(), 1)) - 1;
    box.setSelStart(box.lineStart(line));
    box.setFocus();
}

} // namespace rilo
