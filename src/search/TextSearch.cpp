/*
 * Finds and replaces a search text in a TextBox, either in UTF-16 through Matcher or in the box's
 * UTF-8 bytes. Matcher holds the search text and its case sensitivity. planReplaceAll and planWith
 * each collect the non-overlapping occurrences left to right. Each turns them into one replacement
 * of the span from the first occurrence to the end of the last. replaceAllInBox uses the byte plan
 * when both texts are well-formed and the comparison agrees byte for byte. Otherwise it uses the
 * UTF-16 plan, applied through the selection.
 */
#include "search/TextSearch.h"

#include "platform/TextBox.h"
#include "text/ByteSearch.h"
#include "text/LargeBlocks.h"

#include <QByteArrayMatcher>
#include <algorithm>
#include <array>
#include <vector>

namespace rilo {

Matcher::Matcher(const QString& what, bool ignoreCase)
    : what_(what), cs_(ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) {}

Pos Matcher::indexIn(QStringView text, Pos from) const {
    // A negative start searches from 0.
    from = std::max<Pos>(from, 0);
    if (what_.isEmpty())
        return from < text.size() ? from : -1;
    if (from >= text.size())
        return -1;
    return text.indexOf(what_, from, cs_);
}

bool Matcher::matches(QStringView text) const {
    // The sizes are compared first: under simple case folding an occurrence is as long as the
    // search text.
    return text.size() == what_.size() && text.compare(what_, cs_) == 0;
}

Pos findInBox(const TextBox& box, Pos from, const Matcher& m) {
    return box.indexOf(m.what(), from, m.exact() ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

std::optional<ReplaceAllEdit> planReplaceAll(const QString& text, const Matcher& m,
                                             const QString& replacement) {
    const Pos n = m.length();
    // An empty search text would be found again at the same place without end, so there is no
    // plan.
    if (n == 0)
        return std::nullopt;
    Pos at = m.indexIn(text, 0);
    if (at < 0)
        return std::nullopt;

    ReplaceAllEdit edit;
    edit.start = at;
    edit.with.reserve(text.size() - at);
    const QStringView source(text);
    Pos copied = at;
    // Example: text `aXaXa`, search `X`, replacement `yy`. Hits at 1 and 3 give start 1, end 4,
    // count 2 and with `yyayy`.
    while (at >= 0) {
        edit.with.append(source.mid(copied, at - copied));
        edit.with.append(replacement);
        copied = at + n;
        ++edit.count;
        at = m.indexIn(text, copied);
    }
    edit.end = copied;
    return edit;
}

namespace {

// Matcher here is the template parameter, a QByteArrayMatcher or a FoldedBytesMatcher, not the
// class above.
template <class Matcher>
std::optional<ReplaceAllBytes> planWith(const Matcher& matcher, QByteArrayView text,
                                        qsizetype length, QByteArrayView replacement) {
    // All hits are gathered first so the exact size of the result is known before writing.
    // Example: hits at 1 and 3 of a 1-byte search with a 2-byte replacement give 4 - 1 + 2 × (2 -
    // 1) = 5 bytes.
    std::vector<qint64> at;
    for (qsizetype hit = matcher.indexIn(text); hit >= 0; hit = matcher.indexIn(text, hit + length))
        at.push_back(hit);
    if (at.empty())
        return std::nullopt;

    ReplaceAllBytes edit{at.front(), at.back() + length, {}, qint64(at.size())};
    edit.with =
        memory::freshBytes(edit.end - edit.start + edit.count * (replacement.size() - length));
    char* o = edit.with.data();
    qint64 copied = edit.start;
    for (const qint64 hit : at) {
        o = std::copy(text.data() + copied, text.data() + hit, o);
        o = std::copy(replacement.begin(), replacement.end(), o);
        copied = hit + length;
    }
    return edit;
}

} // namespace

std::optional<ReplaceAllBytes> planReplaceAllBytes(QByteArrayView text, QByteArrayView what,
                                                   QByteArrayView replacement,
                                                   Qt::CaseSensitivity cs) {
    // An empty search text gives nothing, as in planReplaceAll.
    if (what.isEmpty())
        return std::nullopt;
    if (cs == Qt::CaseInsensitive)
        return planWith(FoldedBytesMatcher(what), text, what.size(), replacement);
    return planWith(QByteArrayMatcher(what), text, what.size(), replacement);
}

void replaceAllInBox(TextBox& box, const Matcher& m, const QString& replacement) {
    // An exact search of well-formed texts, and one ignoring case that is
    // the same compared byte by byte, is made in the box's own bytes.
    const QByteArrayView held = box.utf8();
    // A lone surrogate would not come through toUtf8 unchanged, so such texts take the UTF-16
    // path.
    if (m.what().isValidUtf16() && replacement.isValidUtf16() &&
        (m.exact() || foldsAsAscii(m.what(), AsciiFoldingOutsiders::in(held)))) {
        if (const auto edit =
                planReplaceAllBytes(held, m.what().toUtf8(), replacement.toUtf8(),
                                    m.exact() ? Qt::CaseSensitive : Qt::CaseInsensitive))
            box.replaceUtf8(edit->start, edit->end, edit->with);
        // When the byte plan finds nothing, the text has no occurrence, so the UTF-16 path is not
        // tried.
        return;
    }
    const auto edit = planReplaceAll(box.text(), m, replacement);
    if (!edit)
        return;
    box.setSelStart(edit->start);
    box.setSelLength(edit->end - edit->start);
    box.setSelText(edit->with);
}

} // namespace rilo
