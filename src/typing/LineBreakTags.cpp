#include "typing/LineBreakTags.h"

#include "platform/TextBox.h"

#include <vector>

namespace rilo {

namespace {
constexpr char16_t CR = u'\r';
const QString Tag = QStringLiteral("<br>");

// The positions of the line breaks that get a tag before them. Pairs are
// looked at from position 2 on; a "<!" pair turns tagging off or on again.
std::vector<Pos> tagPositions(QStringView text) {
    std::vector<Pos> at;
    const char16_t* s = text.utf16();
    const Pos n = text.size();
    bool skipping = false;
    for (Pos i = 2; i + 1 < n; ++i) {
        const char16_t second = s[i + 1];
        if (second == u'!' && s[i] == u'<')
            skipping = !skipping;
        else if (second == CR && !skipping && s[i] != u'>')
            at.push_back(i + 1);
    }
    return at;
}
} // namespace

std::optional<LineBreakEdit> planLineBreakTags(const QString& text) {
    const std::vector<Pos> at = tagPositions(text);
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

void backr(TextBox& box) {
    if (box.length() < 2)
        return;
    if (const auto edit = planLineBreakTags(box.text())) {
        box.setSelStart(edit->start);
        box.setSelLength(edit->end - edit->start);
        box.setSelText(edit->with);
    }
    box.setSelStart(box.length());
}

} // namespace rilo
