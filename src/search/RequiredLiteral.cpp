#include "search/RequiredLiteral.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace rilo {

namespace {

bool isAsciiAlnum(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A character that stands for itself in every match, as far as the
// literal goes: ASCII that is no control character, and no letter whose
// other case lies outside ASCII when case is ignored.
bool standsForItself(char16_t c, bool ignoreCase) {
    if (c < 0x20 || c >= 0x7F)
        return false;
    if (ignoreCase && (c == u'k' || c == u'K' || c == u's' || c == u'S'))
        return false;
    return true;
}

// The runs of characters that every match holds in a row, collected as the
// text is read; a character that is not certain ends the run before it.
class Runs {
public:
    void add(char16_t c) {
        current_.append(char(c));
        lastIsLiteral_ = true;
    }
    void end() {
        if (current_.size() > longest_.size())
            longest_ = current_;
        current_.clear();
        lastIsLiteral_ = false;
    }
    // A quantifier that allows none of the last character takes it away.
    void dropLast() {
        if (lastIsLiteral_)
            current_.chop(1);
        end();
    }
    bool lastIsLiteral() const { return lastIsLiteral_; }
    QByteArray longest() {
        end();
        return longest_;
    }

private:
    QByteArray current_;
    QByteArray longest_;
    bool lastIsLiteral_ = false;
};

// The index of the `]` that closes a class whose characters start at
// `from`, its escapes and named classes ("[:alpha:]") passed over; -1 when
// it does not close.
qsizetype classEnd(QStringView e, qsizetype from) {
    for (qsizetype j = from; j < e.size(); ++j) {
        if (e[j] == u'\\') {
            ++j;
        } else if (e[j] == u'[' && j + 1 < e.size() && e[j + 1] == u':') {
            const qsizetype close = e.indexOf(u":]", j + 2);
            if (close > 0)
                j = close + 1;
        } else if (e[j] == u']') {
            return j;
        }
    }
    return -1;
}

// The index after the group that opens at `open`, its nested groups,
// classes and escapes passed over; -1 when it does not close.
qsizetype afterGroup(QStringView e, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < e.size(); ++i) {
        const QChar c = e[i];
        if (c == u'\\') {
            ++i;
        } else if (c == u'[') {
            qsizetype j = i + 1;
            if (j < e.size() && e[j] == u'^')
                ++j;
            if (j < e.size() && e[j] == u']')
                ++j;
            i = classEnd(e, j);
            if (i < 0)
                return -1;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0) {
            return i + 1;
        }
    }
    return -1;
}

// Options set inside the expression, verbs and quoting change what the
// characters mean: such an expression gives no literal.
bool changesItsOwnReading(QStringView e) {
    for (qsizetype i = 0; i + 1 < e.size(); ++i) {
        if (e[i] == u'\\') {
            if (e[i + 1] == u'Q')
                return true;
            ++i;
            continue;
        }
        if (e[i] != u'(')
            continue;
        const QChar next = e[i + 1];
        if (next == u'*')
            return true;
        if (next == u'?' && i + 2 < e.size() &&
            (e[i + 2].isLetter() || e[i + 2] == u'^' || e[i + 2] == u'-'))
            return true;
    }
    return false;
}

QByteArray literalOfExpression(QStringView e, bool ignoreCase) {
    if (changesItsOwnReading(e))
        return {};
    Runs runs;
    for (qsizetype i = 0; i < e.size(); ++i) {
        const char16_t c = e[i].unicode();
        switch (c) {
        case u'|':
            // Another branch at the top may hold none of it.
            return {};
        case u'?':
        case u'*':
            runs.dropLast();
            // A lazy or possessive mark after the quantifier.
            if (i + 1 < e.size() && (e[i + 1] == u'?' || e[i + 1] == u'+'))
                ++i;
            break;
        case u'+':
            runs.end();
            if (i + 1 < e.size() && (e[i + 1] == u'?' || e[i + 1] == u'+'))
                ++i;
            break;
        case u'{': {
            // A counted quantifier, or a brace that stands for itself: the
            // text up to the closing brace is passed over either way.
            runs.dropLast();
            const qsizetype close = e.indexOf(u'}', i);
            if (close < 0)
                return runs.longest();
            i = close;
            if (i + 1 < e.size() && (e[i + 1] == u'?' || e[i + 1] == u'+'))
                ++i;
            break;
        }
        case u'(': {
            runs.end();
            const qsizetype after = afterGroup(e, i);
            if (after < 0)
                return {};
            i = after - 1;
            break;
        }
        case u'[': {
            runs.end();
            qsizetype j = i + 1;
            if (j < e.size() && e[j] == u'^')
                ++j;
            if (j < e.size() && e[j] == u']')
                ++j;
            j = classEnd(e, j);
            if (j < 0)
                return {};
            i = j;
            break;
        }
        case u'\\': {
            if (i + 1 >= e.size())
                return {};
            const char16_t next = e[++i].unicode();
            // An escaped sign stands for itself; an escaped letter or digit
            // is a class, an anchor or a code.
            if (!isAsciiAlnum(next) && standsForItself(next, ignoreCase))
                runs.add(next);
            else
                runs.end();
            break;
        }
        case u'.':
        case u'^':
        case u'$':
        case u')': runs.end(); break;
        default:
            if (standsForItself(c, ignoreCase))
                runs.add(c);
            else
                runs.end();
        }
    }
    return runs.longest();
}

QByteArray literalOfText(QStringView text, bool ignoreCase) {
    Runs runs;
    for (const QChar c : text) {
        if (standsForItself(c.unicode(), ignoreCase))
            runs.add(c.unicode());
        else
            runs.end();
    }
    return runs.longest();
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

} // namespace

std::optional<RequiredLiteral> requiredLiteral(const QString& text, SearchOptions options) {
    RequiredLiteral literal;
    literal.ignoreCase = options.ignoreCase;
    literal.bytes = options.regex ? literalOfExpression(text, options.ignoreCase)
                                  : literalOfText(text, options.ignoreCase);
    if (literal.bytes.isEmpty())
        return std::nullopt;
    if (literal.ignoreCase)
        literal.bytes = literal.bytes.toLower();
    return literal;
}

bool RequiredLiteral::foundIn(QByteArrayView text) const {
    if (!ignoreCase)
        return text.indexOf(bytes) >= 0;
    const qsizetype last = text.size() - bytes.size();
    for (qsizetype at = 0; at <= last; ++at) {
        if (lowerAscii(text[at]) != bytes[0])
            continue;
        qsizetype i = 1;
        while (i < bytes.size() && lowerAscii(text[at + i]) == bytes[i])
            ++i;
        if (i == bytes.size())
            return true;
    }
    return false;
}

bool rawBytesRuleOutMatch(QByteArrayView raw, const RequiredLiteral& literal) {
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF"))
        return false;
    if (std::memchr(raw.data(), '\0', std::size_t(raw.size())) ||
        std::memchr(raw.data(), '\x1B', std::size_t(raw.size())))
        return false;
    return !literal.foundIn(raw);
}

} // namespace rilo
