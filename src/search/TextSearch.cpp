#include "search/TextSearch.h"

#include "platform/LargeBlocks.h"
#include "platform/TextBox.h"

#include <QByteArrayMatcher>
#include <algorithm>
#include <array>
#include <vector>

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
    if (m.exact())
        return box.indexOf(m.what(), from);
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

namespace {

uchar foldAscii(uchar c) { return c >= 'A' && c <= 'Z' ? uchar(c + ('a' - 'A')) : c; }

// Finds an ASCII text in bytes, ASCII letters compared without case, by
// Boyer-Moore-Horspool over folded bytes.
class FoldedBytesMatcher {
public:
    explicit FoldedBytesMatcher(QByteArrayView what) {
        for (const char c : what)
            what_.push_back(foldAscii(uchar(c)));
        const qsizetype n = what_.size();
        skip_.fill(n);
        for (qsizetype k = 0; k + 1 < n; ++k)
            skip_[what_[k]] = n - 1 - k;
    }
    qsizetype indexIn(QByteArrayView text, qsizetype from = 0) const {
        const qsizetype n = what_.size();
        const uchar* t = reinterpret_cast<const uchar*>(text.data());
        for (qsizetype i = from; i + n <= text.size();) {
            qsizetype k = n - 1;
            while (k >= 0 && foldAscii(t[i + k]) == what_[k])
                --k;
            if (k < 0)
                return i;
            i += skip_[foldAscii(t[i + n - 1])];
        }
        return -1;
    }

private:
    std::vector<uchar> what_;
    std::array<qsizetype, 256> skip_;
};

template <class Matcher>
std::optional<ReplaceAllBytes> planWith(const Matcher& matcher, QByteArrayView text,
                                        qsizetype length, QByteArrayView replacement) {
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

bool isAscii(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

std::optional<ReplaceAllBytes> planReplaceAllBytes(QByteArrayView text, QByteArrayView what,
                                                   QByteArrayView replacement,
                                                   Qt::CaseSensitivity cs) {
    if (what.isEmpty())
        return std::nullopt;
    if (cs == Qt::CaseInsensitive)
        return planWith(FoldedBytesMatcher(what), text, what.size(), replacement);
    return planWith(QByteArrayMatcher(what), text, what.size(), replacement);
}

bool foldsAsAscii(QStringView what, QByteArrayView text) {
    if (!isAscii(what))
        return false;
    // The long s and the Kelvin sign are the only characters beyond ASCII
    // that fold to ASCII letters.
    const bool hasS = what.contains(u's', Qt::CaseInsensitive);
    const bool hasK = what.contains(u'k', Qt::CaseInsensitive);
    return !(hasS && text.contains("\xC5\xBF")) && !(hasK && text.contains("\xE2\x84\xAA"));
}

void replaceAllInBox(TextBox& box, const Matcher& m, const QString& replacement) {
    // An exact search of well-formed texts, and one ignoring case that is
    // the same compared byte by byte, is made in the box's own bytes.
    const QByteArrayView held = box.utf8();
    if (m.what().isValidUtf16() && replacement.isValidUtf16() &&
        (m.exact() || foldsAsAscii(m.what(), held))) {
        if (const auto edit =
                planReplaceAllBytes(held, m.what().toUtf8(), replacement.toUtf8(),
                                    m.exact() ? Qt::CaseSensitive : Qt::CaseInsensitive))
            box.replaceUtf8(edit->start, edit->end, edit->with);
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
