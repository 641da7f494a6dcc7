#include "typing/LineBreakTags.h"

#include "platform/LargeBlocks.h"
#include "platform/TextBox.h"

#include <vector>

namespace rilo {

namespace {
constexpr char16_t CR = u'\r';
const QString Tag = QStringLiteral("<br>");
constexpr QByteArrayView TagBytes = "<br>";

// The positions of the line breaks that get a tag before them. Pairs are
// looked at from position 2 on; a "<!" pair turns tagging off or on again.
// Every character looked for is ASCII, so UTF-8 bytes are looked at alike.
template <class Char> std::vector<qint64> tagPositions(const Char* s, qint64 n) {
    std::vector<qint64> at;
    bool skipping = false;
    for (qint64 i = 2; i + 1 < n; ++i) {
        const Char second = s[i + 1];
        if (second == '!' && s[i] == '<')
            skipping = !skipping;
        else if (second == '\r' && !skipping && s[i] != '>')
            at.push_back(i + 1);
    }
    return at;
}

std::vector<qint64> tagPositions(QStringView text) {
    return tagPositions(text.utf16(), text.size());
}
} // namespace

std::optional<LineBreakEdit> planLineBreakTags(const QString& text) {
    const std::vector<qint64> at = tagPositions(text);
    if (at.empty())
        return std::nullopt;
    // The part ends with the last tag's line break, as each insertion of the
    // step-by-step pass ends with it.
    LineBreakEdit edit{at.front(), at.back() + 1, {}};
    edit.with.reserve(edit.end - edit.start + Pos(at.size()) * Tag.size());
    const QStringView source(text);
    Pos copied = edit.start;
    for (Pos lineBreak : at) {
        edit.with.append(source.mid(copied, lineBreak - copied));
        edit.with.append(Tag);
        copied = lineBreak;
    }
    edit.with.append(CR);
    return edit;
}

bool startsWithTwoAsciiCharacters(QByteArrayView text) {
    return text.size() >= 2 && uchar(text[0]) < 0x80 && uchar(text[1]) < 0x80;
}

std::optional<LineBreakBytes> planLineBreakTagsBytes(QByteArrayView text) {
    Q_ASSERT(startsWithTwoAsciiCharacters(text));
    const std::vector<qint64> at = tagPositions(text.data(), text.size());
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
    *o = '\r';
    return edit;
}

void backr(TextBox& box) {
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
