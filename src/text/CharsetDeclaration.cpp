#include "text/CharsetDeclaration.h"

#include "text/EncodingLabels.h"

#include <QList>
#include <optional>

namespace rilo {

namespace {

bool isSpace(char c) { return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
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
    QByteArray value;
};

// Walks the head the way a browser's pre-scan does, one construct at a time.
class Prescan {
public:
    explicit Prescan(QByteArrayView head) : s(head) {}

    QString run();
    QString xmlDeclaration();

private:
    bool atEnd() const { return p >= s.size(); }
    void skipSpace() {
        while (!atEnd() && isSpace(s[p]))
            ++p;
    }
    void skipPast(QByteArrayView end) {
        const qsizetype at = s.indexOf(end, p);
        p = at < 0 ? s.size() : at + end.size();
    }
    std::optional<Attribute> attribute();
    std::optional<Attribute> valueOf(Attribute a);
    QString meta();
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
        if (c == '=' && !a.name.isEmpty()) {
            ++p;
            return valueOf(std::move(a));
        }
        if (isSpace(c)) {
            skipSpace();
            if (atEnd())
                return std::nullopt;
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
    const char quote = s[p];
    if (quote == '"' || quote == '\'') {
        for (++p; !atEnd(); ++p) {
            if (s[p] == quote) {
                ++p;
                return a;
            }
            a.value += lower(s[p]);
        }
        return std::nullopt;
    }
    for (; !atEnd(); ++p) {
        if (isSpace(s[p]) || s[p] == '>')
            return a;
        a.value += lower(s[p]);
    }
    return std::nullopt;
}

// The charset inside a Content-Type value such as "text/html; charset=Shift_JIS".
QByteArray charsetInContent(QByteArrayView content) {
    qsizetype at = 0;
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
            return {};
        const char quote = content[at];
        if (quote == '"' || quote == '\'') {
            const qsizetype end = content.indexOf(quote, at + 1);
            return end < 0 ? QByteArray() : content.sliced(at + 1, end - at - 1).toByteArray();
        }
        qsizetype end = at;
        while (end < content.size() && !isSpace(content[end]) && content[end] != ';')
            ++end;
        return content.sliced(at, end - at).toByteArray();
    }
    return {};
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

QString Prescan::meta() {
    QList<QByteArray> seen;
    bool gotPragma = false;
    std::optional<bool> needPragma;
    QString charset;
    while (auto a = attribute()) {
        if (seen.contains(a->name))
            continue;
        seen << a->name;
        if (a->name == "http-equiv") {
            gotPragma = gotPragma || a->value == "content-type";
        } else if (a->name == "content" && charset.isEmpty()) {
            charset = encodingForLabel(charsetInContent(a->value));
            if (!charset.isEmpty())
                needPragma = true;
        } else if (a->name == "charset") {
            charset = encodingForLabel(a->value);
            needPragma = false;
        }
    }
    if (!needPragma || (*needPragma && !gotPragma))
        return {};
    return usableEncoding(charset);
}

void Prescan::skipTag() {
    while (!atEnd() && !isSpace(s[p]) && s[p] != '>')
        ++p;
    while (attribute()) {
    }
}

QString Prescan::run() {
    while (!atEnd()) {
        if (startsWithNoCase(s, p, "<!--")) {
            // The closing dashes may not be the opening ones: "<!-->" is no comment end.
            p += 4;
            skipPast("-->");
        } else if (startsWithNoCase(s, p, "<meta") && p + 5 < s.size() &&
                   (isSpace(s[p + 5]) || s[p + 5] == '/')) {
            p += 6;
            if (QString found = meta(); !found.isEmpty())
                return found;
        } else if (s[p] == '<' && p + 1 < s.size() &&
                   (isLetter(s[p + 1]) ||
                    (s[p + 1] == '/' && p + 2 < s.size() && isLetter(s[p + 2])))) {
            ++p;
            skipTag();
        } else if (s[p] == '<' && p + 1 < s.size() &&
                   (s[p + 1] == '!' || s[p + 1] == '/' || s[p + 1] == '?')) {
            skipPast(">");
        } else {
            ++p;
        }
    }
    return {};
}

// <?xml version="1.0" encoding="Shift_JIS"?> at the very start of the file.
QString Prescan::xmlDeclaration() {
    if (!s.startsWith("<?xml") || s.size() < 6 || !isSpace(s[5]))
        return {};
    const qsizetype end = s.indexOf("?>");
    if (end < 0)
        return {};
    Prescan inside(s.first(end));
    inside.p = 6;
    while (auto a = inside.attribute())
        if (a->name == "encoding")
            return usableEncoding(encodingForLabel(a->value));
    return {};
}

} // namespace

namespace {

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
    if (line.startsWith("#!") && lineEnd >= 0) {
        const QByteArrayView rest = head.sliced(lineEnd + 1);
        lineEnd = rest.indexOf('\n');
        line = lineEnd < 0 ? rest : rest.first(lineEnd);
    }
    const qsizetype open = line.indexOf("-*-");
    const qsizetype close = open < 0 ? -1 : line.indexOf("-*-", open + 3);
    if (close < 0)
        return {};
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

QString declaredEncoding(QByteArrayView head) {
    head = head.first(std::min(head.size(), DeclarationWindow));
    Prescan scan(head);
    if (QString xml = scan.xmlDeclaration(); !xml.isEmpty())
        return xml;
    return scan.run();
}

} // namespace rilo
