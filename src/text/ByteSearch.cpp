/*
 * Folds the pattern's ASCII letters once and builds a Horspool skip table, so that indexIn only
 * folds text bytes as it compares them, from the right end of each window.
 */
#include "text/ByteSearch.h"

#include <algorithm>

namespace rilo {

namespace {
uchar foldAscii(uchar c) { return c >= 'A' && c <= 'Z' ? uchar(c + ('a' - 'A')) : c; }
} // namespace

FoldedBytesMatcher::FoldedBytesMatcher(QByteArrayView what) {
    for (const char c : what)
        what_.push_back(foldAscii(uchar(c)));
    const qsizetype n = qsizetype(what_.size());
    // Each byte but the last gets its distance from its last place in the pattern to the pattern's
    // end. For "abca": a=3, b=2, c=1, and every other byte gets 4.
    skip_.fill(n);
    for (qsizetype k = 0; k + 1 < n; ++k)
        skip_[what_[std::size_t(k)]] = n - 1 - k;
}

qsizetype FoldedBytesMatcher::indexIn(QByteArrayView text, qsizetype from) const {
    const qsizetype n = qsizetype(what_.size());
    const uchar* t = reinterpret_cast<const uchar*>(text.data());
    // A negative start counts as 0. An empty pattern has n = 0, so it matches at once at the
    // start.
    for (qsizetype i = std::max<qsizetype>(from, 0); i + n <= text.size();) {
        qsizetype k = n - 1;
        while (k >= 0 && foldAscii(t[i + k]) == what_[std::size_t(k)])
            --k;
        if (k < 0)
            return i;
        // The shift depends only on the folded byte under the pattern's last place, whatever the
        // mismatch was.
        i += skip_[foldAscii(t[i + n - 1])];
    }
    return -1;
}

AsciiFoldingOutsiders AsciiFoldingOutsiders::in(QByteArrayView text) {
    return {text.contains("\xC5\xBF"), text.contains("\xE2\x84\xAA")};
}

bool foldsAsAscii(QStringView what, const AsciiFoldingOutsiders& outsiders) {
    if (!std::all_of(what.begin(), what.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return false;
    // Without these checks, "s" could match the long s or "k" the Kelvin sign in a search that
    // ignores case, which the folded bytes cannot find.
    return !(outsiders.longS && what.contains(u's', Qt::CaseInsensitive)) &&
           !(outsiders.kelvin && what.contains(u'k', Qt::CaseInsensitive));
}

} // namespace rilo
