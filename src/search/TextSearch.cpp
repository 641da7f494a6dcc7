#include "search/TextSearch.h"

#include "platform/TextBox.h"

#include <algorithm>

namespace rilo {

namespace {
// How much of the box one look reads at first, and at most; each miss doubles
// it, so a far match costs a few reads and a near one reads little.
constexpr Pos FirstWindow = 64;
constexpr Pos LargestWindow = Pos(1) << 22;
} // namespace

Matcher::Matcher(const QString& what, qint16 mode)
    : what_(what), cs_(mode == compare::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive) {}

Pos Matcher::indexIn(QStringView text, Pos from) const {
    from = std::max<Pos>(from, 0);
    if (what_.isEmpty())
        return from < text.size() ? from : -1;
    if (from >= text.size())
        return -1;
    return text.indexOf(what_, from, cs_);
}

bool Matcher::matches(QStringView text) const {
    return text.size() == what_.size() && text.compare(what_, cs_) == 0;
}

Pos findInBox(const TextBox& box, Pos from, const Matcher& m) {
    const Pos total = box.length();
    const Pos n = m.length();
    from = std::max<Pos>(from, 0);
    if (n == 0)
        return from < total ? from : -1;
    for (Pos window = std::max(FirstWindow, n); from + n <= total;
         from += window, window = std::min(window * 2, LargestWindow)) {
        const Pos readEnd = std::min(total, from + window + n - 1);
        const Pos hit = m.indexIn(box.textRange(from, readEnd - from), 0);
        if (hit >= 0)
            return from + hit;
    }
    return -1;
}

std::optional<ReplaceAllEdit> planReplaceAll(const QString& text, const Matcher& m,
                                             const QString& replacement) {
    const Pos n = m.length();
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

} // namespace rilo
