/*
 * Builds a MemoryRegistry from the text of a registry export file. readRegistryExport decodes the
 * bytes, joins continued lines and checks the first non-empty line against the two headers. It
 * hands every later line that is not empty or a comment to an ExportReader, which keeps the
 * current section's root and key between lines. The reader adds each section's key and stores each
 * name=data line under it, and parseData turns the data into the type and bytes the ANSI interface
 * would give. RegistryFile clears itself and reads its file again at each openKey, before the base
 * class looks the key up.
 */
#include "platform/RegistryFile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace rilo {

namespace {

const QLatin1String Header4("REGEDIT4");
const QLatin1String Header5("Windows Registry Editor Version 5.00");

// Export files of this platform are UTF-8; those of the Windows editor are
// UTF-16 (version 5) or its ANSI code page, CP932 on a Japanese system.
QString decodeFile(const QByteArray& bytes) {
    // A UTF-16 LE byte order mark: the rest is decoded as UTF-16.
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // A UTF-8 byte order mark is dropped; without one the bytes are still tried as UTF-8.
    const QString text = utf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    if (!utf8.hasError())
        return text;
    // Reached only when UTF-8 fails; without that codec the UTF-8 result is kept.
    QStringDecoder cp932("Shift_JIS");
    return cp932.isValid() ? cp932(bytes) : text;
}

// Physical lines, with the continuation lines of long hex values joined.
QStringList logicalLines(const QString& text) {
    QStringList out;
    QString pending;
    // All three line-end forms end a line.
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        // Each piece is trimmed before joining, so `hex:01,02,\` followed by `  03` gives
        // `hex:01,02,03`.
        line = pending.isEmpty() ? line.trimmed() : pending + line.trimmed();
        pending.clear();
        // A section line is never continued, even when it ends in a backslash.
        if (line.endsWith(QLatin1Char('\\')) && !line.startsWith(QLatin1Char('['))) {
            pending = line.chopped(1);
            continue;
        }
        out << line;
    }
    // A last line still ending in a backslash is kept, without the backslash.
    if (!pending.isEmpty())
        out << pending;
    return out;
}

std::optional<reg::Key> rootKey(const QString& name) {
    static const QHash<QString, reg::Key> roots{
        {QStringLiteral("HKEY_CLASSES_ROOT"), reg::HKEY_CLASSES_ROOT},
        {QStringLiteral("HKEY_CURRENT_USER"), reg::HKEY_CURRENT_USER},
        {QStringLiteral("HKEY_LOCAL_MACHINE"), reg::HKEY_LOCAL_MACHINE},
        {QStringLiteral("HKEY_USERS"), reg::HKEY_USERS},
        {QStringLiteral("HKEY_CURRENT_CONFIG"), reg::HKEY_CURRENT_CONFIG},
    };
    // Root names match in any case.
    const auto it = roots.constFind(name.toUpper());
    if (it == roots.constEnd())
        return std::nullopt;
    return *it;
}

// A quoted text at pos, with \\ and \" undone; pos moves past the closing quote.
std::optional<QString> quoted(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return out;
        }
        // A backslash takes the next character as it is; one at the line's end is kept, and the
        // missing closing quote then gives nothing.
        if (c == QLatin1Char('\\') && pos + 1 < line.size())
            ++pos;
        out += line[pos];
    }
    return std::nullopt;
}

std::optional<QByteArray> hexBytes(const QString& list) {
    QByteArray out;
    // Empty items are skipped, so a trailing comma is allowed and a bare "hex:" gives no bytes.
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint b = item.trimmed().toUInt(&ok, 16);
        // Each item must be one byte: "100" rejects the whole list.
        if (!ok || b > 0xFF)
            return std::nullopt;
        out.append(char(b));
    }
    return out;
}

bool isStringType(quint32 type) {
    return type == reg::REG_SZ || type == reg::REG_EXPAND_SZ || type == reg::REG_MULTI_SZ;
}

// The value's data as the ANSI interface hands it over: texts in the system's
// code page with their terminating zero.
std::optional<MemoryRegistry::Value> parseData(const QString& data, bool unicodeFile) {
    qsizetype pos = 0;
    if (data.startsWith(QLatin1Char('"'))) {
        const auto text = quoted(data, pos);
        // The quoted text must be the whole data; it is stored in the local 8-bit encoding with a
        // zero byte after it.
        if (!text || pos != data.size())
            return std::nullopt;
        return MemoryRegistry::Value{reg::REG_SZ, text->toLocal8Bit() + '\0'};
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        bool ok = false;
        const QString digits = data.mid(6).trimmed();
        const quint32 n = digits.toUInt(&ok, 16);
        // More than eight hex digits is more than a 32-bit value.
        if (!ok || digits.size() > 8)
            return std::nullopt;
        QByteArray bytes(4, '\0');
        // Lowest byte first: dword:0000abcd gives the bytes cd ab 00 00.
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((n >> (8 * i)) & 0xFF);
        return MemoryRegistry::Value{reg::REG_DWORD, bytes};
    }
    static const QRegularExpression hexForm(QStringLiteral("^hex(?:\\(([0-9a-fA-F]+)\\))?:(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = hexForm.match(data);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = true;
    // No type number means REG_BINARY; the number is hex, so hex(b) gives type 11, REG_QWORD.
    const quint32 type = m.capturedLength(1) ? m.captured(1).toUInt(&ok, 16) : reg::REG_BINARY;
    auto bytes = hexBytes(m.captured(2));
    if (!ok || !bytes)
        return std::nullopt;
    // Version 5 files hold string data as UTF-16 LE: an odd last byte is dropped, and the text is
    // encoded again in the local 8-bit encoding, as from a REGEDIT4 file.
    if (unicodeFile && isStringType(type)) {
        bytes->chop(bytes->size() % 2);
        const QString text = QStringDecoder(QStringDecoder::Utf16LE)(*bytes);
        bytes = text.toLocal8Bit();
    }
    return MemoryRegistry::Value{type, *bytes};
}

class ExportReader {
public:
    ExportReader(MemoryRegistry& registry, bool unicode) : reg_(registry), unicode_(unicode) {}

    void line(const QString& line) {
        // Lines outside a known section, and lines starting with neither a quote nor @, are passed
        // over.
        if (line.startsWith(QLatin1Char('[')))
            section(line);
        else if (root_ && (line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('@'))))
            value(line);
    }

private:
    void section(const QString& line) {
        // Cleared first, so the values under an unknown or deleted section are not stored.
        root_.reset();
        // A "[-...]" line deletes a key in the export format; here it adds nothing.
        if (!line.endsWith(QLatin1Char(']')) || line.startsWith(QLatin1String("[-")))
            return;
        const QString path = line.mid(1, line.size() - 2);
        const qsizetype slash = path.indexOf(QLatin1Char('\\'));
        // [HKEY_CURRENT_USER\Software\X] gives the root HKEY_CURRENT_USER and the key Software\X;
        // [HKEY_USERS] gives an empty key.
        root_ = rootKey(slash < 0 ? path : path.left(slash));
        key_ = slash < 0 ? QString() : path.mid(slash + 1);
        if (root_)
            reg_.addKey(*root_, key_);
    }

    void value(const QString& line) {
        qsizetype pos = 0;
        QString name;
        // @ stands for the default value, whose name is empty.
        if (line.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else if (auto q = quoted(line, pos)) {
            name = *q;
        } else {
            return;
        }
        // The = must follow the name at once.
        if (pos >= line.size() || line[pos] != QLatin1Char('='))
            return;
        // Data that parseData rejects leaves the value unset.
        if (const auto v = parseData(line.mid(pos + 1).trimmed(), unicode_))
            reg_.setValue(*root_, key_, name, *v);
    }

    MemoryRegistry& reg_;
    const bool unicode_;
    std::optional<reg::Key> root_;
    QString key_;
};

} // namespace

bool readRegistryExport(const QByteArray& bytes, MemoryRegistry& registry) {
    const QStringList lines = logicalLines(decodeFile(bytes));
    // Blank lines before the header are skipped; the header must then match whole.
    auto it =
        std::find_if(lines.begin(), lines.end(), [](const QString& l) { return !l.isEmpty(); });
    if (it == lines.end() || (*it != Header4 && *it != Header5))
        return false;
    // Only the version 5 header marks hex string data as UTF-16.
    ExportReader reader(registry, *it == Header5);
    for (++it; it != lines.end(); ++it)
        if (!it->isEmpty() && !it->startsWith(QLatin1Char(';')))
            reader.line(*it);
    return true;
}

bool RegistryFile::openKey(reg::Key parent, const QString& subKey, quint32 access,
                           reg::Key& opened) {
    // Read again at each open, so a change to the file counts from the next open.
    reload();
    return MemoryRegistry::openKey(parent, subKey, access, opened);
}

void RegistryFile::reload() {
    clear();
    QFile file(path_);
    // An empty path or a file that cannot be opened leaves the registry cleared and empty.
    if (path_.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // A file without a header adds nothing, so the registry stays empty.
    readRegistryExport(file.readAll(), *this);
}

} // namespace rilo
