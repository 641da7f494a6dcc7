/*
 * Reads and writes the line forms of the settings file. The helpers in the unnamed namespace scan
 * blanks, quotes and numbers, and the free functions turn one line into a text, a number or a
 * truth and back. SettingsReader and SettingsWriter walk the file one line an item. The reader
 * splits the decoded text into lines once and hands out one line a call, so each item's parse sees
 * only its own line; the writer appends each value with CR LF. fieldForm and parseField, and
 * wholeLineForm and parseWholeLine, are pairs: what the first writes, the second reads back as the
 * text.
 */
#include "settings/SettingsFormat.h"

#include "text/Cp932.h"
#include "text/Encoding.h"

#include <cmath>

namespace rilo {

namespace {

const QChar Quote = QLatin1Char('"');
const QChar Backslash = QLatin1Char('\\');
const QChar Comma = QLatin1Char(',');

// Only space and tab count as blanks; any other white space is part of a field.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Gives the first index at or after i that is not a blank, or the size when the rest of the line
// is blank.
qsizetype skipBlanks(QStringView s, qsizetype i) {
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return i;
}

// The quoted text that starts after the opening quote at `from`; an unclosed
// quote runs to the end of the line.
QString unquote(QStringView s, qsizetype from) {
    QString out;
    for (qsizetype i = from; i < s.size(); ++i) {
        const QChar c = s[i];
        // The first bare quote closes the text, and whatever follows it on the line is dropped.
        if (c == Quote)
            break;
        // Only a backslash before a quote, a backslash, r or n is an escape. A backslash before
        // anything else, or at the end of the line, is kept as it stands along with the next
        // character, so \t reads as those two characters.
        if (c == Backslash && i + 1 < s.size()) {
            const QChar next = s[i + 1];
            if (next == Quote || next == Backslash) {
                out += next;
                ++i;
                continue;
            }
            if (next == QLatin1Char('r') || next == QLatin1Char('n')) {
                out += next == QLatin1Char('r') ? QLatin1Char('\r') : QLatin1Char('\n');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString quote(const QString& text) {
    QString out(Quote);
    for (QChar c : text) {
        // A quote or a backslash gets a backslash before it and is then added by the last branch.
        // CR and LF become two-character escapes, so a quoted text never holds a line break: a"b
        // becomes "a\"b".
        if (c == Quote || c == Backslash)
            out += Backslash;
        if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out + Quote;
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Checks the bound, so callers may probe one past the end.
bool isDigit(QStringView s, qsizetype i) {
    return i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9');
}

qsizetype skipDigits(QStringView s, qsizetype i) {
    while (isDigit(s, i))
        ++i;
    return i;
}

// The end of the number that starts at `from` (sign, digits, point,
// exponent), or `from` when none starts there.
qsizetype numberEnd(QStringView s, qsizetype from) {
    // For "-12.5e+3x" from 0: the sign, the digits 12, the point and 5, then e, + and 3, ending at
    // the x (8). A lone "." or "-" has no digits and gives from. "1e" stops before the e, because
    // an exponent needs a digit.
    qsizetype i = from;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ++i;
    const qsizetype intStart = i;
    i = skipDigits(s, i);
    bool digits = i > intStart;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        const qsizetype fracStart = i + 1;
        const qsizetype fracEnd = skipDigits(s, fracStart);
        // A point is taken only with a digit on one side of it, so ".5" and "5." are numbers and
        // "." is not.
        if (fracEnd > fracStart || digits) {
            digits = digits || fracEnd > fracStart;
            i = fracEnd;
        }
    }
    if (!digits)
        return from;
    if (i < s.size() && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e'))) {
        qsizetype e = i + 1;
        if (e < s.size() && (s[e] == QLatin1Char('-') || s[e] == QLatin1Char('+')))
            ++e;
        if (isDigit(s, e))
            i = skipDigits(s, e);
    }
    return i;
}

// A failed conversion, or a result that is not finite, gives none.
std::optional<double> toFinite(QStringView number) {
    bool ok = false;
    const double v = number.toString().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

// After leading blanks, a quote starts the quoted form. Otherwise the field runs to the first
// comma, and its trailing blanks are kept. An empty or all-blank line gives an empty text.
QString parseField(QStringView line) {
    const qsizetype start = skipBlanks(line, 0);
    if (start < line.size() && line[start] == Quote)
        return unquote(line, start + 1);
    const qsizetype comma = line.indexOf(Comma, start);
    return line.mid(start, comma < 0 ? -1 : comma - start).toString();
}

// An empty text is ordinary and is written as an empty line, which parseField reads back as empty.
// Trailing blanks need no quotes, because parseField keeps them.
QString fieldForm(const QString& text) {
    const bool ordinary = !text.contains(Comma) && !hasLineBreak(text) &&
                          !(text.size() > 0 && (isBlank(text[0]) || text[0] == Quote));
    return ordinary ? text : quote(text);
}

// No blanks are skipped here, so a leading blank stays part of the text; only a quote in the first
// place selects the quoted form.
QString parseWholeLine(QStringView line) {
    if (line.startsWith(Quote))
        return unquote(line, 1);
    return line.toString();
}

QString wholeLineForm(const QString& text) {
    return hasLineBreak(text) || text.startsWith(Quote) ? quote(text) : text;
}

// " 12abc" gives 12 and "abc" gives none; anything after the number is ignored.
std::optional<double> leadingNumber(QStringView text) {
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype end = numberEnd(text, start);
    if (end == start)
        return std::nullopt;
    return toFinite(text.mid(start, end - start));
}

// Unlike leadingNumber, anything after the number fails: " 12 " gives 12, while "12a" and an empty
// text give none.
std::optional<double> wholeNumber(QStringView text) {
    const QStringView s = text.trimmed();
    const qsizetype end = numberEnd(s, 0);
    if (end == 0 || end != s.size())
        return std::nullopt;
    return toFinite(s);
}

// Case does not matter, so TRUE and false both read; anything else, 1 and 0 included, gives none.
std::optional<bool> boolean(QStringView text) {
    const QStringView s = text.trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// Like a document, but without looking for a declared charset: a palette text
// may well hold one.
QString decodeSettings(const QByteArray& bytes) {
    // A byte-order mark settles on UTF-8 outright, with the mark dropped. Without a mark the bytes
    // are tried as strict UTF-8 and fall back to CP932 only when that fails.
    static const QByteArray Bom("\xEF\xBB\xBF");
    if (bytes.startsWith(Bom))
        return QString::fromUtf8(bytes.mid(Bom.size()));
    if (std::optional<QString> utf8 = decodeStrictly(bytes, encodings::Utf8))
        return *std::move(utf8);
    return cp932::decode(bytes).text;
}

SettingsReader::SettingsReader(const QString& text) {
    // CR LF, a lone LF and a lone CR all end a line.
    QString normal = text;
    // CR LF must be merged first: replacing lone CRs before it would turn each CR LF into two line
    // ends with an empty line between them.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty text splits into one empty line, which is then removed, leaving no lines. "a\n\n"
    // keeps one empty line, because only the last one is removed.
    lines_ = normal.split(QLatin1Char('\n'));
    // The break after the last line does not start another one.
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
}

// Each call uses up a line whether or not its caller can read it, so every item keeps its line.
// Past the end nothing moves and none is given.
std::optional<QString> SettingsReader::wholeLine() {
    if (next_ >= lines_.size())
        return std::nullopt;
    return parseWholeLine(lines_[next_++]);
}

std::optional<QString> SettingsReader::field() {
    if (next_ >= lines_.size())
        return std::nullopt;
    return parseField(lines_[next_++]);
}

// Every value becomes exactly one line; lines_ counts them for lineCount.
void SettingsWriter::line(const QString& text) {
    out_ += text;
    out_ += QLatin1String("\r\n");
    ++lines_;
}

void SettingsWriter::wholeLine(const QString& text) { line(wholeLineForm(text)); }

void SettingsWriter::text(const QString& text) { line(fieldForm(text)); }

// -5 gives "-5 ", 5 gives " 5 " and 0 gives " 0 ".
void SettingsWriter::number(qint64 value) {
    const QString digits = QString::number(value);
    line((value < 0 ? digits : QLatin1Char(' ') + digits) + QLatin1Char(' '));
}

void SettingsWriter::single(double value) {
    // Single precision, at most seven significant digits, as the format's
    // first writer printed it: 13.2, 6732, 1.234568E+07.
    const double v = double(float(value));
    // The value is first narrowed to float, so the digits printed are those of the
    // single-precision value. 13.2 as a float is 13.19999980926…, which seven significant digits
    // print as 13.2. toUpper makes the exponent's e an E, and the sign test uses the narrowed
    // value.
    const QString digits = QString::number(v, 'g', 7).toUpper();
    line((v < 0 ? digits : QLatin1Char(' ') + digits) + QLatin1Char(' '));
}

void SettingsWriter::boolean(bool value) {
    // Exactly True or False, which boolean() reads back.
    line(value ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace rilo
