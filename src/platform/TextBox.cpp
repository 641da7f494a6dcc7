#include "platform/TextBox.h"

#include "text/Utf8.h"

#include <algorithm>

namespace rilo {

// The forms below work through the UTF-16 interface; a box that holds its
// text in another form does better in its own terms.

namespace {
// How much of the box one look reads at first, and at most; each miss doubles
// it, so a far match costs a few reads and a near one reads little.
constexpr Pos FirstWindow = 64;
constexpr Pos LargestWindow = Pos(1) << 22;
} // namespace

Pos TextBox::indexOf(const QString& what, Pos from, Qt::CaseSensitivity cs) const {
    const Pos total = length();
    const Pos n = what.size();
    from = std::max<Pos>(from, 0);
    if (n == 0)
        return from < total ? from : -1;
    for (Pos window = std::max(FirstWindow, n); from + n <= total;
         from += window, window = std::min(window * 2, LargestWindow)) {
        const Pos readEnd = std::min(total, from + window + n - 1);
        const Pos hit = textRange(from, readEnd - from).indexOf(what, 0, cs);
        if (hit >= 0)
            return from + hit;
    }
    return -1;
}

void TextBox::select(Pos start, Pos count) {
    setSelStart(start);
    setSelLength(count);
}

namespace {
// The position after the line end at i, or -1 when none stands there.
Pos afterLineEnd(const QString& t, Pos i) {
    if (t.at(i) == u'\n')
        return i + 1;
    if (t.at(i) == u'\r')
        return i + 1 < t.size() && t.at(i + 1) == u'\n' ? i + 2 : i + 1;
    return -1;
}
} // namespace

Pos TextBox::lineCount() const { return lineOf(length()) + 1; }

Pos TextBox::lineStart(Pos line) const {
    const QString t = text();
    Pos start = 0;
    for (Pos i = 0; line > 0 && i < t.size();) {
        const Pos next = afterLineEnd(t, i);
        if (next < 0) {
            ++i;
            continue;
        }
        start = i = next;
        --line;
    }
    return line > 0 ? t.size() : start;
}

Pos TextBox::lineOf(Pos pos) const {
    const QString t = text();
    pos = std::clamp<Pos>(pos, 0, t.size());
    Pos line = 0;
    for (Pos i = 0; i < pos;) {
        const Pos next = afterLineEnd(t, i);
        if (next < 0) {
            ++i;
            continue;
        }
        // A position between CR and LF belongs to the line they end.
        if (next > pos)
            break;
        ++line;
        i = next;
    }
    return line;
}

void TextBox::setSyntax(Syntax syntax, const SyntaxColours&) { syntax_ = syntax; }

bool TextBox::shareDocumentWith(TextBox& other) { return &other == this; }

void TextBox::takeSharedDocument() {
    select(0, 0);
    if (onChange)
        onChange();
}

QByteArrayView TextBox::utf8() const {
    utf8Copy_ = text().toUtf8();
    return utf8Copy_;
}

void TextBox::setUtf8(QByteArrayView text) { setText(utf8::decode(text)); }

qint64 TextBox::toByte(Pos pos) const {
    pos = std::clamp<Pos>(pos, 0, length());
    if (pos > 0 && pos < length() && charAt(pos - 1).isHighSurrogate())
        ++pos;
    return utf8::utf8Length(textRange(0, pos));
}

Pos TextBox::toUtf16(qint64 byte) const {
    const QByteArrayView all = utf8();
    return utf8::utf16Length(all.first(std::clamp<qint64>(byte, 0, all.size())));
}

void TextBox::replaceUtf8(qint64 from, qint64 to, QByteArrayView with) {
    const QByteArrayView all = utf8();
    const Pos start = utf8::utf16Length(all.first(from));
    const Pos count = utf8::utf16Length(all.sliced(from, to - from));
    const QString replacement = utf8::decode(with);
    setSelStart(start);
    setSelLength(count);
    setSelText(replacement);
}

void TextBox::replaceUtf8Joined(qint64 from, qint64 to, QByteArrayView with, JoinedChange) {
    replaceUtf8(from, to, with);
}

} // namespace rilo
