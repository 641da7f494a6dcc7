#include "typing/LineBreakTags.h"

#include "platform/TextBox.h"
#include "text/LargeBlocks.h"

#include <cstring>
#include <vector>

namespace rilo {

namespace {
const QString Tag = QStringLiteral("<br>");
constexpr QByteArrayView TagBytes = "<br>";

// Whether a line end starts at `second`, the character after `first`: a CR,
// or an LF that is not the second half of CR LF.
template <class Char> bool startsLineEnd(Char first, Char second) {
    return second == '\r' || (second == '\n' && first != '\r');
}

// Whether the character at i is a line break of one character: an LF not
// after a CR, or a CR not before an LF.
template <class Char> bool singleLineBreak(const Char* s, qint64 n, qint64 i) {
    return (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) ||
           (s[i] == '\r' && (i + 1 == n || s[i + 1] != '\n'));
}

// Where the pairs looked at begin: at position 2 of the same text with CR LF
// for every line break. A single LF or CR before it counts as two characters,
// so that the first lines are tagged alike whatever their line ends (the
// first line only when it holds three characters).
template <class Char> qint64 firstPairLookedAt(const Char* s, qint64 n) {
    qint64 asCrLf = 0;
    for (qint64 i = 0; i < 2 && i < n; ++i) {
        asCrLf += singleLineBreak(s, n, i) ? 2 : 1;
        if (asCrLf > 2)
            return i;
    }
    return 2;
}

// The positions of the line ends that get a tag before them; a "<!" pair
// turns tagging off or on again.
std::vector<qint64> tagPositions(QStringView text) {
    const char16_t* s = text.utf16();
    const qint64 n = text.size();
    std::vector<qint64> at;
    bool skipping = false;
    for (qint64 i = firstPairLookedAt(s, n); i + 1 < n; ++i) {
        const char16_t second = s[i + 1];
        if (second == u'!' && s[i] == u'<')
            skipping = !skipping;
        else if (startsLineEnd(s[i], second) && !skipping && s[i] != u'>')
            at.push_back(i + 1);
    }
    return at;
}

bool holdsByte(quint64 word, uchar c) {
    constexpr quint64 Ones = 0x0101010101010101ull;
    const quint64 v = word ^ (Ones * c);
    return ((v - Ones) & ~v & (Ones << 7)) != 0;
}

// The same over UTF-8 bytes, alike since every character looked for is
// ASCII, skipping eight at a time the bytes that can be the second of no pair
// that counts: most of a line.
std::vector<qint64> tagPositions(QByteArrayView text) {
    const char* s = text.data();
    const qint64 n = text.size();
    std::vector<qint64> at;
    at.reserve(std::size_t(n / 32));
    bool skipping = false;
    for (qint64 i = firstPairLookedAt(s, n); i + 1 < n;) {
        if (i + 9 <= n) {
            quint64 next;
            std::memcpy(&next, s + i + 1, 8);
            if (!holdsByte(next, '\r') && !holdsByte(next, '\n') && !holdsByte(next, '!')) {
                i += 8;
                continue;
            }
        }
        const char second = s[i + 1];
        if (second == '!' && s[i] == '<')
            skipping = !skipping;
        else if (startsLineEnd(s[i], second) && !skipping && s[i] != '>')
            at.push_back(i + 1);
        ++i;
    }
    return at;
}
} // namespace

std::optional<LineBreakEdit> planLineBreakTags(const QString& text) {
    const std::vector<qint64> at = tagPositions(text);
    if (at.empty())
        return std::nullopt;
    // The part ends with the first character of the last tag's line end, as
    // each insertion of the step-by-step pass ends with it.
    LineBreakEdit edit{at.front(), at.back() + 1, {}};
    edit.with.reserve(edit.end - edit.start + Pos(at.size()) * Tag.size());
    const QStringView source(text);
    Pos copied = edit.start;
    for (Pos lineBreak : at) {
        edit.with.append(source.mid(copied, lineBreak - copied));
        edit.with.append(Tag);
        copied = lineBreak;
    }
    edit.with.append(text[at.back()]);
    return edit;
}

bool startsWithTwoAsciiCharacters(QByteArrayView text) {
    return text.size() >= 2 && uchar(text[0]) < 0x80 && uchar(text[1]) < 0x80;
}

std::optional<LineBreakBytes> planLineBreakTagsBytes(QByteArrayView text) {
    Q_ASSERT(startsWithTwoAsciiCharacters(text));
    const std::vector<qint64> at = tagPositions(text);
    if (at.empty())
        return std::nullopt;
    LineBreakBytes edit{at.front(), at.back() + 1, {}};
    edit.with = memory::freshBytes(edit.end - edit.start + qint64(at.size()) * TagBytes.size());
    char* o = edit.with.data();
    qint64 copied = edit.start;
    for (const qint64 lineBreak : at) {
        o = std::copy(text.data() + copied, text.data() + lineBreak, o);
        o = std::copy(TagBytes.begin(), TagBytes.end(), o);
        copied = lineBreak;
    }
    *o = text[at.back()];
    return edit;
}

void addLineBreakTags(TextBox& box) {
    if (box.length() < 2)
        return;
    if (const QByteArrayView held = box.utf8(); startsWithTwoAsciiCharacters(held)) {
        if (const auto edit = planLineBreakTagsBytes(held))
            box.replaceUtf8(edit->start, edit->end, edit->with);
    } else if (const auto edit = planLineBreakTags(box.text())) {
        box.setSelStart(edit->start);
        box.setSelLength(edit->end - edit->start);
        box.setSelText(edit->with);
    }
    box.setSelStart(box.length());
}

} // namespace rilo
