#pragma once

#include <QtGlobal>
#include <algorithm>
#include <optional>

namespace rilo {

// A stretch of a text, from `from` up to `to`.
struct PairSpan {
    qint64 from = 0;
    qint64 to = 0;
    bool operator==(const PairSpan&) const = default;
};

// What stands at the caret and the other half of its pair, when there is one
// within reach.
struct MatchedPair {
    PairSpan at;
    std::optional<PairSpan> partner;
    bool operator==(const MatchedPair&) const = default;
};

// The pair the caret stands at in s[0, n), over characters of any width
// (UTF-16 code units, UTF-8 bytes): every character looked at is ASCII.
// A bracket, ( ) [ ] { }, right after the caret or else right before it,
// pairs with the one that closes or opens it, brackets of its kind nested
// between; a quote, " ' or `, with the next or the one before of its kind on
// its line, by how many stand before it there; an HTML tag, the caret at its
// "<" or in its name, with its end tag or its start tag, tags of the same
// name nested between (an element that has no end tag has no partner).
// The search goes no further than `reach` characters from the caret.
template <class Char>
std::optional<MatchedPair> matchedPairAt(const Char* s, qint64 n, qint64 caret, qint64 reach);

namespace pairs_detail {

inline bool isNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'-' || c == u':' || c == u'_';
}
inline char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

inline char16_t closerOf(char16_t c) {
    switch (c) {
    case u'(': return u')';
    case u'[': return u']';
    case u'{': return u'}';
    default: return 0;
    }
}
inline char16_t openerOf(char16_t c) {
    switch (c) {
    case u')': return u'(';
    case u']': return u'[';
    case u'}': return u'{';
    default: return 0;
    }
}

template <class Char> char16_t at(const Char* s, qint64 i) {
    if constexpr (sizeof(Char) == 1)
        return char16_t(uchar(s[i]));
    else
        return char16_t(s[i]);
}

template <class Char>
std::optional<MatchedPair> bracketAt(const Char* s, qint64 n, qint64 i, qint64 low, qint64 high) {
    const char16_t c = at(s, i);
    const MatchedPair found{{i, i + 1}, std::nullopt};
    if (const char16_t closer = closerOf(c)) {
        int depth = 0;
        for (qint64 j = i + 1; j < std::min(n, high); ++j) {
            const char16_t d = at(s, j);
            if (d == c)
                ++depth;
            else if (d == closer && depth-- == 0)
                return MatchedPair{found.at, PairSpan{j, j + 1}};
        }
        return found;
    }
    if (const char16_t opener = openerOf(c)) {
        int depth = 0;
        for (qint64 j = i - 1; j >= std::max<qint64>(0, low); --j) {
            const char16_t d = at(s, j);
            if (d == c)
                ++depth;
            else if (d == opener && depth-- == 0)
                return MatchedPair{found.at, PairSpan{j, j + 1}};
        }
        return found;
    }
    return std::nullopt;
}

inline bool isLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }

template <class Char>
std::optional<MatchedPair> quoteAt(const Char* s, qint64 n, qint64 i, qint64 low, qint64 high) {
    const char16_t q = at(s, i);
    if (q != u'"' && q != u'\'' && q != u'`')
        return std::nullopt;
    qint64 lineStart = i;
    while (lineStart > 0 && !isLineEnd(at(s, lineStart - 1))) {
        if (lineStart <= low)
            return MatchedPair{{i, i + 1}, std::nullopt};
        --lineStart;
    }
    bool opens = true;
    for (qint64 j = lineStart; j < i; ++j)
        if (at(s, j) == q)
            opens = !opens;
    if (opens) {
        for (qint64 j = i + 1; j < std::min(n, high) && !isLineEnd(at(s, j)); ++j)
            if (at(s, j) == q)
                return MatchedPair{{i, i + 1}, PairSpan{j, j + 1}};
    } else {
        for (qint64 j = i - 1; j >= lineStart; --j)
            if (at(s, j) == q)
                return MatchedPair{{i, i + 1}, PairSpan{j, j + 1}};
    }
    return MatchedPair{{i, i + 1}, std::nullopt};
}

// The name of the tag whose "<" is at i: where it starts and ends, and
// whether it is an end tag.
struct TagName {
    qint64 from = 0;
    qint64 to = 0;
    bool end = false;
};

template <class Char> std::optional<TagName> tagNameAt(const Char* s, qint64 n, qint64 lt) {
    if (lt < 0 || lt >= n || at(s, lt) != u'<')
        return std::nullopt;
    TagName t{lt + 1, lt + 1, false};
    if (t.from < n && at(s, t.from) == u'/') {
        t.end = true;
        ++t.from;
    }
    t.to = t.from;
    while (t.to < n && isNameChar(at(s, t.to)))
        ++t.to;
    const bool startsWithLetter = t.to > t.from && at(s, t.from) >= u'A';
    if (!startsWithLetter)
        return std::nullopt;
    return t;
}

template <class Char> bool sameName(const Char* s, const TagName& a, const TagName& b) {
    if (a.to - a.from != b.to - b.from)
        return false;
    for (qint64 k = 0; k < a.to - a.from; ++k)
        if (lower(at(s, a.from + k)) != lower(at(s, b.from + k)))
            return false;
    return true;
}

template <class Char> bool isVoidElement(const Char* s, const TagName& t) {
    static const char* const names[] = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                        "input", "link", "meta", "param", "source", "track", "wbr"};
    const qint64 len = t.to - t.from;
    for (const char* name : names) {
        qint64 k = 0;
        while (name[k] && k < len && lower(at(s, t.from + k)) == char16_t(name[k]))
            ++k;
        if (!name[k] && k == len)
            return true;
    }
    return false;
}

template <class Char>
std::optional<MatchedPair> tagAt(const Char* s, qint64 n, qint64 caret, qint64 low, qint64 high) {
    // The caret at the "<", or after it in the name (or the "/" of an end tag).
    qint64 lt = caret;
    if (lt >= n || at(s, lt) != u'<') {
        lt = caret - 1;
        while (lt >= 0 && caret - lt <= 64 && isNameChar(at(s, lt)))
            --lt;
        if (lt >= 0 && at(s, lt) == u'/')
            --lt;
    }
    const std::optional<TagName> tag = tagNameAt(s, n, lt);
    if (!tag || caret > tag->to)
        return std::nullopt;
    MatchedPair found{{lt, tag->to}, std::nullopt};
    if (isVoidElement(s, *tag))
        return std::nullopt;
    int depth = 0;
    if (!tag->end) {
        for (qint64 j = tag->to; j < std::min(n, high); ++j) {
            if (at(s, j) != u'<')
                continue;
            const std::optional<TagName> other = tagNameAt(s, n, j);
            if (!other || !sameName(s, *tag, *other))
                continue;
            if (!other->end)
                ++depth;
            else if (depth-- == 0)
                return MatchedPair{found.at, PairSpan{j, other->to}};
        }
    } else {
        for (qint64 j = lt - 1; j >= std::max<qint64>(0, low); --j) {
            if (at(s, j) != u'<')
                continue;
            const std::optional<TagName> other = tagNameAt(s, n, j);
            if (!other || !sameName(s, *tag, *other))
                continue;
            if (other->end)
                ++depth;
            else if (depth-- == 0)
                return MatchedPair{found.at, PairSpan{j, other->to}};
        }
    }
    return found;
}

} // namespace pairs_detail

template <class Char>
std::optional<MatchedPair> matchedPairAt(const Char* s, qint64 n, qint64 caret, qint64 reach) {
    using namespace pairs_detail;
    if (caret < 0 || caret > n)
        return std::nullopt;
    const qint64 low = caret - reach, high = caret + reach;
    if (auto tag = tagAt(s, n, caret, low, high))
        return tag;
    for (const qint64 i : {caret, caret - 1})
        if (i >= 0 && i < n)
            if (auto bracket = bracketAt(s, n, i, low, high))
                return bracket;
    for (const qint64 i : {caret, caret - 1})
        if (i >= 0 && i < n)
            if (auto quote = quoteAt(s, n, i, low, high))
                return quote;
    return std::nullopt;
}

} // namespace rilo
