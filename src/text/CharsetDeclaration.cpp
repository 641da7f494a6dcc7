/*
 * Finds the encoding that a document head declares, the way a browser's pre-scan does, within the
 * first DeclarationWindow bytes. An XML declaration at byte 0 is tried first; otherwise Prescan
 * walks comments and tags until a meta element gives a usable encoding. Attribute names and values
 * are lower-cased as they are read. Each value keeps its offset in the head, so trimmedLabel can
 * point at the label in the original bytes. usableEncoding turns names that cannot describe the
 * bytes being read into ones that can, or into nothing. Emacs coding lines are read apart from
 * this, by codingLineEncoding.
 */
#include "text/CharsetDeclaration.h"

#include "text/EncodingLabels.h"

#include <QList>
#include <algorithm>
#include <optional>

namespace rilo {

namespace {

// These are HTML's white space bytes; a vertical tab is not among them.
bool isSpace(char c) { return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Only ASCII letters change, and bytes of 0x80 and above pass through, so startsWithNoCase needs
// `word` given in lower case.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

bool startsWithNoCase(QByteArrayView s, qsizetype at, QByteArrayView word) {
    if (at + word.size() > s.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i)
        if (lower(s[at + i]) != word[i])
            return false;
    return true;
}

struct Attribute {
    QByteArray name;
    QByteArray value;      // lower case
    // For a quoted value this is the byte after the quote.
    qsizetype valueAt = 0; // where the value stands in the head
};

// Where a label stands once the white space around it, which
// encodingForLabel ignores, is left out.
CharsetDeclaration::Label trimmedLabel(QByteArrayView head, qsizetype at, qsizetype length) {
    // For charset=" utf-8 ", the value starts after the quote and is 7 bytes long; trimming gives
    // the 5 bytes of utf-8, one further on.
    while (length > 0 && isSpace(head[at])) {
        ++at;
        --length;
    }
    while (length > 0 && isSpace(head[at + length - 1]))
        --length;
    return {at, length};
}

// Walks the head the way a browser's pre-scan does, one construct at a time.
class Prescan {
public:
    explicit Prescan(QByteArrayView head) : s(head) {}

    std::optional<CharsetDeclaration> run();
    std::optional<CharsetDeclaration> xmlDeclaration();

private:
    bool atEnd() const { return p >= s.size(); }
    void skipSpace() {
        while (!atEnd() && isSpace(s[p]))
            ++p;
    }
    void skipPast(QByteArrayView end) {
        const qsizetype at = s.indexOf(end, p);
        // When `end` never comes, the rest of the head is consumed.
        p = at < 0 ? s.size() : at + end.size();
    }
    std::optional<Attribute> attribute();
    std::optional<Attribute> valueOf(Attribute a);
    std::optional<CharsetDeclaration> meta();
    void skipTag();

    QByteArrayView s;
    qsizetype p = 0;
};

// An attribute that the head cuts off is no attribute.
std::optional<Attribute> Prescan::attribute() {
    while (!atEnd() && (isSpace(s[p]) || s[p] == '/'))
        ++p;
    if (atEnd() || s[p] == '>')
        return std::nullopt;
    Attribute a;
    for (; !atEnd(); ++p) {
        const char c = s[p];
        // An '=' with no name before it is kept as the first byte of the name, so "=x" is an
        // attribute named "=x".
        if (c == '=' && !a.name.isEmpty()) {
            ++p;
            return valueOf(std::move(a));
        }
        if (isSpace(c)) {
            skipSpace();
            if (atEnd())
                return std::nullopt;
            // A name followed by space and no '=' is an attribute without a value, and p stays on
            // whatever comes next.
            if (s[p] != '=')
                return a;
            ++p;
            return valueOf(std::move(a));
        }
        if (c == '/' || c == '>')
            return a;
        a.name += lower(c);
    }
    return std::nullopt;
}

std::optional<Attribute> Prescan::valueOf(Attribute a) {
    skipSpace();
    if (atEnd())
        return std::nullopt;
    // A value that is not quoted starts right here, at its first byte.
    const char quote = s[p];
    a.valueAt = p;
    if (quote == '"' || quote == '\'') {
        a.valueAt = p + 1;
        for (++p; !atEnd(); ++p) {
            if (s[p] == quote) {
                ++p;
                return a;
            }
            a.value += lower(s[p]);
        }
        // An unclosed quote runs to the end of the head, which stops both the meta loop and
        // skipTag.
        return std::nullopt;
    }
    for (; !atEnd(); ++p) {
        // The space or '>' that ends an unquoted value is not consumed.
        if (isSpace(s[p]) || s[p] == '>')
            return a;
        a.value += lower(s[p]);
    }
    return std::nullopt;
}

// Where the charset stands inside a Content-Type value such as
// "text/html; charset=Shift_JIS": start and length, or nothing.
std::optional<CharsetDeclaration::Label> charsetInContent(QByteArrayView content) {
    qsizetype at = 0;
    // The value is already in lower case, so this match ignores case. "charset" not followed by
    // '=' sends the search on from after it.
    while ((at = content.indexOf("charset", at)) >= 0) {
        at += 7;
        while (at < content.size() && isSpace(content[at]))
            ++at;
        if (at >= content.size() || content[at] != '=')
            continue;
        ++at;
        while (at < content.size() && isSpace(content[at]))
            ++at;
        if (at >= content.size())
            return std::nullopt;
        const char quote = content[at];
        if (quote == '"' || quote == '\'') {
            const qsizetype end = content.indexOf(quote, at + 1);
            if (end < 0)
                return std::nullopt;
            return CharsetDeclaration::Label{at + 1, end - at - 1};
        }
        qsizetype end = at;
        // For "text/html; charset=shift_jis", charset stands at 11, '=' at 18, and the label is
        // {19, 9}, ending at the value's end.
        while (end < content.size() && !isSpace(content[end]) && content[end] != ';')
            ++end;
        return CharsetDeclaration::Label{at, end - at};
    }
    return std::nullopt;
}

QString usableEncoding(const QString& name) {
    if (name == QLatin1String("UTF-16LE") || name == QLatin1String("UTF-16BE"))
        return QStringLiteral("UTF-8");
    if (name == QLatin1String("x-user-defined"))
        return QStringLiteral("windows-1252");
    if (name == QLatin1String("replacement"))
        return {};
    return name;
}

std::optional<CharsetDeclaration> Prescan::meta() {
    // Only the first occurrence of an attribute name counts; later ones are skipped.
    QList<QByteArray> seen;
    bool gotPragma = false;
    std::optional<bool> needPragma;
    CharsetDeclaration found;
    while (auto a = attribute()) {
        if (seen.contains(a->name))
            continue;
        seen << a->name;
        if (a->name == "http-equiv") {
            gotPragma = gotPragma || a->value == "content-type";
        } else if (a->name == "content" && found.encoding.isEmpty()) {
            if (const auto in = charsetInContent(a->value)) {
                found.encoding =
                    encodingForLabel(QByteArrayView(a->value).sliced(in->at, in->length));
                found.label = trimmedLabel(s, a->valueAt + in->at, in->length);
                found.form = CharsetDeclaration::Form::MetaContentType;
            }
            if (!found.encoding.isEmpty())
                needPragma = true;
        } else if (a->name == "charset") {
            found.encoding = encodingForLabel(a->value);
            found.label = trimmedLabel(s, a->valueAt, a->value.size());
            found.form = CharsetDeclaration::Form::MetaCharset;
            needPragma = false;
        }
    }
    // The meta is passed over when it had no charset in either form, when a Content-Type charset
    // lacks http-equiv="content-type", or when the encoding is unusable. run then goes on to the
    // next tag.
    if (!needPragma || (*needPragma && !gotPragma) || usableEncoding(found.encoding).isEmpty())
        return std::nullopt;
    return found;
}

// The tag name is skipped, then its attributes until one fails. p is left on the '>', which run's
// last branch steps over.
void Prescan::skipTag() {
    while (!atEnd() && !isSpace(s[p]) && s[p] != '>')
        ++p;
    while (attribute()) {
    }
}

std::optional<CharsetDeclaration> Prescan::run() {
    while (!atEnd()) {
        if (startsWithNoCase(s, p, "<!--")) {
            // The closing dashes may not be the opening ones: "<!-->" is no comment end.
            p += 4;
            skipPast("-->");
        } else if (startsWithNoCase(s, p, "<meta") && p + 5 < s.size() &&
                   (isSpace(s[p + 5]) || s[p + 5] == '/')) {
            p += 6;
            if (auto found = meta())
                return found;
        } else if (s[p] == '<' && p + 1 < s.size() &&
                   (isLetter(s[p + 1]) ||
                    (s[p + 1] == '/' && p + 2 < s.size() && isLetter(s[p + 2])))) {
            ++p;
            skipTag();
        } else if (s[p] == '<' && p + 1 < s.size() &&
                   (s[p + 1] == '!' || s[p + 1] == '/' || s[p + 1] == '?')) {
            // Covers <!doctype>, </ not followed by a letter, and <?...>.
            skipPast(">");
        } else {
            ++p;
        }
    }
    return std::nullopt;
}

// <?xml version="1.0" encoding="Shift_JIS"?> at the very start of the file.
std::optional<CharsetDeclaration> Prescan::xmlDeclaration() {
    // The check is case-sensitive and must start at byte 0, with white space right after "<?xml".
    if (!s.startsWith("<?xml") || s.size() < 6 || !isSpace(s[5]))
        return std::nullopt;
    const qsizetype end = s.indexOf("?>");
    if (end < 0)
        return std::nullopt;
    // The view ends before "?>", so attributes stop there. Because it starts where s starts,
    // offsets stay valid in s.
    Prescan inside(s.first(end));
    inside.p = 6;
    while (auto a = inside.attribute()) {
        if (a->name != "encoding")
            continue;
        CharsetDeclaration found{CharsetDeclaration::Form::XmlDeclaration,
                                 encodingForLabel(a->value),
                                 trimmedLabel(s, a->valueAt, a->value.size())};
        // Returning here leaves scan at byte 0, so run still looks for a meta.
        if (usableEncoding(found.encoding).isEmpty())
            return std::nullopt;
        return found;
    }
    return std::nullopt;
}

} // namespace

namespace {

// Every suffix is checked, so "japanese-shift-jis-unix" becomes "japanese-shift-jis" and then
// Shift_JIS.
QString emacsCodingSystem(QByteArray name) {
    for (const char* suffix : {"-unix", "-dos", "-mac"})
        if (name.endsWith(suffix))
            name.chop(qstrlen(suffix));
    static const std::pair<const char*, const char*> emacsNames[] = {
        {"japanese-iso-8bit", "EUC-JP"},
        {"euc-japan", "EUC-JP"},
        {"euc-japan-1990", "EUC-JP"},
        {"euc-jis-2004", "EUC-JP"},
        {"japanese-shift-jis", "Shift_JIS"},
        {"japanese-cp932", "Shift_JIS"},
        {"cp932", "Shift_JIS"},
        {"junet", "ISO-2022-JP"},
        {"utf-8-with-signature", "UTF-8"},
        {"mule-utf-8", "UTF-8"},
        {"prefer-utf-8", "UTF-8"},
        {"utf-8-emacs", "UTF-8"},
    };
    for (const auto& [emacs, encoding] : emacsNames)
        if (name == emacs)
            return QString::fromLatin1(encoding);
    return usableEncoding(encodingForLabel(name));
}

} // namespace

QString codingLineEncoding(QByteArrayView head) {
    head = head.first(std::min(head.size(), DeclarationWindow));
    qsizetype lineEnd = head.indexOf('\n');
    QByteArrayView line = lineEnd < 0 ? head : head.first(lineEnd);
    // After a "#!" line the coding line may only be the second one; with no newline at all, the
    // first line stays.
    if (line.startsWith("#!") && lineEnd >= 0) {
        const QByteArrayView rest = head.sliced(lineEnd + 1);
        lineEnd = rest.indexOf('\n');
        line = lineEnd < 0 ? rest : rest.first(lineEnd);
    }
    const qsizetype open = line.indexOf("-*-");
    const qsizetype close = open < 0 ? -1 : line.indexOf("-*-", open + 3);
    if (close < 0)
        return {};
    // For "-*- mode: html; coding: euc-jp -*-" this gives " mode: html; coding: euc-jp ", from
    // which the value euc-jp is taken.
    const QByteArray variables = line.sliced(open + 3, close - open - 3).toByteArray().toLower();
    const qsizetype at = variables.indexOf("coding:");
    // Not "mycoding:", another variable.
    if (at < 0 || (at > 0 && !isSpace(variables[at - 1]) && variables[at - 1] != ';'))
        return {};
    qsizetype from = at + 7;
    while (from < variables.size() && isSpace(variables[from]))
        ++from;
    qsizetype to = from;
    while (to < variables.size() && !isSpace(variables[to]) && variables[to] != ';')
        ++to;
    return emacsCodingSystem(variables.sliced(from, to - from));
}

std::optional<CharsetDeclaration> findCharsetDeclaration(QByteArrayView head) {
    head = head.first(std::min(head.size(), DeclarationWindow));
    Prescan scan(head);
    if (auto xml = scan.xmlDeclaration())
        return xml;
    return scan.run();
}

QString declaredEncoding(QByteArrayView head) {
    const auto found = findCharsetDeclaration(head);
    // findCharsetDeclaration has already rejected unusable encodings, so this call only maps
    // UTF-16 and x-user-defined.
    return found ? usableEncoding(found->encoding) : QString();
}

QByteArray labelInStyleOf(const QString& encoding, QByteArrayView old) {
    // UTF-16LE and UTF-16BE are told apart by the byte-order mark, not the label.
    QByteArray label =
        encoding.startsWith(QLatin1String("UTF-16")) ? QByteArray("UTF-16") : encoding.toLatin1();
    // Lower case is chosen only when the old label has letters and none of them is upper case: an
    // old "euc-jp" turns "EUC-JP" into "euc-jp", while an old "932" keeps the canonical case.
    const bool lowerCase =
        std::any_of(old.begin(), old.end(), isLetter) &&
        std::none_of(old.begin(), old.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    return lowerCase ? label.toLower() : label;
}

bool declares(const CharsetDeclaration& declaration, const QString& encoding) {
    const auto utf16 = [](const QString& name) { return name.startsWith(QLatin1String("UTF-16")); };
    // Any two UTF-16 names count as the same, because the label does not tell the byte order.
    return declaration.encoding == encoding || (utf16(declaration.encoding) && utf16(encoding));
}

} // namespace rilo
