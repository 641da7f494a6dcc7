/*
 * Writes and reads recovery files: a fixed mark, then percent-encoded "key: value" header lines
 * ended by a blank line, then the UTF-8 text, whose length and SHA-256 the header records.
 * writeRecoveryFile builds the header with headBytes and writes it and the text through one
 * AtomicFile; readRecoveryFile and readRecoveryHeader both go through readRecovery, which parses
 * the head, converts its values, checks the length and, when reading the whole file, the checksum.
 * The rest tells whether the process that wrote a file still runs, by pid plus boot id and start
 * ticks, and makes a chain of owner-only folders.
 */
#include "document/RecoveryFile.h"

#include "platform/AtomicFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <climits>
#include <csignal>
#include <sys/stat.h>

namespace rilo {

namespace {

// No header is longer: a path of the longest kind, percent-encoded, and
// room for what later versions add.
constexpr qsizetype HeaderLimit = 64 * 1024;

// Hex SHA-256 is always 64 characters, which readValues requires of the "sha256" value.
QByteArray checksum(QByteArrayView text) {
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

// Values keep the characters of paths and times readable; a line end, a
// percent sign and every byte outside ASCII are escaped.
QByteArray headerLine(QByteArrayView key, const QByteArray& value) {
    // Slash, colon, plus and space stay as they are; a newline becomes %0A, so every value stays
    // on its line and can never form the blank line that ends the header.
    return key.toByteArray() + ": " + value.toPercentEncoding("/:+ ") + '\n';
}

QByteArray headBytes(const RecoveryHeader& header, QByteArrayView text) {
    // The length and sha256 lines describe exactly the bytes written after the blank line;
    // "edited" is written only when valid, and readValues accepts its absence.
    QByteArray head = recovery::Mark.toByteArray();
    head += headerLine("version", QByteArray::number(recovery::Version));
    head += headerLine("path", QFile::encodeName(header.path));
    head += headerLine("encoding", header.format.encoding.toUtf8());
    head += headerLine("byte-order-mark", header.format.bom ? "yes" : "no");
    head += headerLine("line-end", QByteArray(lineEndName(header.format.lineEnd).latin1()));
    head += headerLine("text-encoding", "UTF-8");
    head += headerLine("time", header.time.toUTC().toString(Qt::ISODateWithMs).toLatin1());
    head += headerLine("process", QByteArray::number(header.processId));
    head += headerLine("process-start", header.processStart);
    if (header.edited.isValid())
        head += headerLine("edited", header.edited.toUTC().toString(Qt::ISODateWithMs).toLatin1());
    head += headerLine("length", QByteArray::number(text.size()));
    head += headerLine("sha256", checksum(text));
    head += '\n';
    return head;
}

// Inverse of lineEndName over the three line ends; any other name gives nothing, which readValues
// counts as corrupt.
std::optional<LineEnd> lineEndNamed(QByteArrayView name) {
    for (const LineEnd end : {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr})
        if (name == QByteArrayView(lineEndName(end).latin1()))
            return end;
    return std::nullopt;
}

// The header of a recovery file: where its text starts, and its values.
struct ParsedHead {
    RecoveryProblem problem = RecoveryProblem::None;
    qsizetype textStart = 0;
    QHash<QByteArray, QByteArray> values;
};

// bytes: the start of the file, whole when `whole`.
ParsedHead parseHead(const QByteArray& bytes, bool whole) {
    ParsedHead head;
    // Fewer bytes than the mark that match its start mean the writing stopped inside the mark:
    // Truncated rather than NotRecovery.
    if (!bytes.startsWith(recovery::Mark)) {
        const bool cutInMark = bytes.size() < recovery::Mark.size() &&
                               recovery::Mark.startsWith(QByteArrayView(bytes));
        head.problem = cutInMark ? RecoveryProblem::Truncated : RecoveryProblem::NotRecovery;
        return head;
    }
    // Starting at the mark's last byte lets a blank line right after the mark be found when the
    // mark itself ends in a line end.
    const qsizetype end = bytes.indexOf("\n\n", recovery::Mark.size() - 1);
    // No blank line within HeaderLimit: a whole file no larger than the limit was cut short,
    // anything else is Corrupt.
    if (end < 0 || end > HeaderLimit) {
        const bool cut = whole && bytes.size() <= HeaderLimit;
        head.problem = cut ? RecoveryProblem::Truncated : RecoveryProblem::Corrupt;
        return head;
    }
    head.textStart = end + 2;
    // Takes the header lines through the first newline of the pair; the empty piece split leaves
    // at the end is skipped below.
    const QByteArray lines = bytes.sliced(recovery::Mark.size(), end + 1 - recovery::Mark.size());
    for (const QByteArray& line : lines.split('\n')) {
        if (line.isEmpty())
            continue;
        // A line without ": ", or with an empty key, is Corrupt; a repeated key keeps its last
        // value.
        const qsizetype colon = line.indexOf(": ");
        if (colon <= 0) {
            head.problem = RecoveryProblem::Corrupt;
            return head;
        }
        head.values.insert(line.first(colon),
                           QByteArray::fromPercentEncoding(line.sliced(colon + 2)));
    }
    bool number = false;
    // A missing version fails toInt and so counts as Corrupt; a newer one stops the read before
    // readValues looks at the other values.
    const int version = head.values.value("version").toInt(&number);
    if (!number || version < 1)
        head.problem = RecoveryProblem::Corrupt;
    else if (version > recovery::Version)
        head.problem = RecoveryProblem::NewerVersion;
    return head;
}

// The header's values as a RecoveryHeader; false when one is missing or
// does not parse.
bool readValues(const QHash<QByteArray, QByteArray>& values, RecoveryHeader& header,
                qint64& length) {
    // The header is filled even when false is returned; the line end is only set when its name is
    // known.
    const QByteArray bom = values.value("byte-order-mark");
    const auto lineEnd = lineEndNamed(values.value("line-end"));
    bool lengthOk = false, processOk = false;
    length = values.value("length").toLongLong(&lengthOk);
    header.processId = values.value("process").toLongLong(&processOk);
    header.time =
        QDateTime::fromString(QString::fromLatin1(values.value("time")), Qt::ISODateWithMs);
    header.path = QFile::decodeName(values.value("path"));
    header.processStart = values.value("process-start");
    const QByteArray edited = values.value("edited");
    header.edited = QDateTime::fromString(QString::fromLatin1(edited), Qt::ISODateWithMs);
    header.format.encoding = QString::fromUtf8(values.value("encoding"));
    header.format.bom = bom == "yes";
    if (lineEnd)
        header.format.lineEnd = *lineEnd;
    return lengthOk && length >= 0 && processOk && header.time.isValid() && lineEnd &&
           (edited.isEmpty() || header.edited.isValid()) && (bom == "yes" || bom == "no") &&
           !header.format.encoding.isEmpty() && values.contains("path") &&
           values.value("text-encoding") == "UTF-8" && values.value("sha256").size() == 64;
}

RecoveryRead readRecovery(const QString& path, bool headerOnly) {
    RecoveryRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = RecoveryProblem::Unreadable;
        result.systemMessage = file.errorString();
        return result;
    }
    const qint64 fileSize = file.size();
    // HeaderLimit + 2 bytes is enough to hold a blank line ending at HeaderLimit, the furthest
    // parseHead accepts.
    const QByteArray bytes = headerOnly ? file.read(HeaderLimit + 2) : file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.problem = RecoveryProblem::Unreadable;
        result.systemMessage = file.errorString();
        return result;
    }
    // The read is whole only when it holds every byte of the file, which decides Truncated against
    // Corrupt in parseHead.
    const ParsedHead head = parseHead(bytes, bytes.size() == fileSize);
    result.problem = head.problem;
    if (!result.ok())
        return result;
    qint64 length = 0;
    if (!readValues(head.values, result.header, length)) {
        result.problem = RecoveryProblem::Corrupt;
        return result;
    }
    result.textSize = length;
    // Taken from the file size, not the bytes read, so a header-only read still checks the length:
    // "length: 100" with 60 bytes after the header gives Truncated, with 140 Corrupt.
    const qint64 textSize = fileSize - head.textStart;
    if (textSize != length) {
        result.problem = textSize < length ? RecoveryProblem::Truncated : RecoveryProblem::Corrupt;
        return result;
    }
    // A header-only read checks no checksum and leaves the text empty.
    if (headerOnly)
        return result;
    const QByteArrayView text = QByteArrayView(bytes).sliced(head.textStart);
    if (checksum(text) != head.values.value("sha256")) {
        result.problem = RecoveryProblem::Corrupt;
        return result;
    }
    result.text = text.toByteArray();
    return result;
}

} // namespace

SaveResult writeRecoveryFile(const QString& path, const RecoveryHeader& header,
                             QByteArrayView text) {
    AtomicFile file(path);
    // Set before open, so the file is made private before any content is written.
    file.makePrivate();
    if (file.open() && file.write(headBytes(header, text)) && file.write(text) && file.commit())
        return {};
    // The error text and kept copy come from AtomicFile; no header problem is told apart here.
    return {SaveProblem::WriteFailed, file.errorText(), file.keptCopy()};
}

RecoveryRead readRecoveryFile(const QString& path) { return readRecovery(path, false); }

RecoveryRead readRecoveryHeader(const QString& path) { return readRecovery(path, true); }

namespace {

QByteArray firstLine(const char* path) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

// The start time in /proc/<pid>/stat, field 22, counted after the command's
// closing parenthesis, which a command name may itself hold.
QByteArray startTicksOf(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    // The first field after the name is field 3, so index 19 is field 22.
    const QList<QByteArray> fields = stat.sliced(close + 1).simplified().split(' ');
    // Field 3 (the state) is the first after the name.
    return fields.size() > 19 ? fields[19] : QByteArray();
}

} // namespace

QByteArray processStartOf(qint64 pid) {
    if (pid <= 0)
        return {};
    const QByteArray ticks = startTicksOf(pid);
    if (ticks.isEmpty())
        return {};
    // Read once per process; joining it with the start ticks keeps a pid and start time from an
    // earlier boot from matching.
    static const QByteArray boot = firstLine("/proc/sys/kernel/random/boot_id");
    return boot + '/' + ticks;
}

bool writerStillRuns(const RecoveryHeader& header) {
    // The pid must fit a positive int before the pid_t cast below.
    if (header.processId <= 0 || header.processId > INT_MAX)
        return false;
    // With a recorded start, a reused pid whose process started at another time counts as not
    // running.
    if (!header.processStart.isEmpty())
        return processStartOf(header.processId) == header.processStart;
    // Signal 0 only tests for the process; EPERM means it exists under another user.
    return ::kill(pid_t(header.processId), 0) == 0 || errno == EPERM;
}

QString makePrivateFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Each missing folder from the top down; one made meanwhile by another
    // program is as good.
    for (qsizetype slash = name.indexOf('/', 1); slash != -1; slash = name.indexOf('/', slash + 1))
        if (::mkdir(name.first(slash).constData(), 0700) != 0 && errno != EEXIST)
            return qt_error_string(errno);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return qt_error_string(errno);
    struct stat info {};
    // stat follows symbolic links, so a link to a folder passes; an existing entry that is no
    // folder gives ENOTDIR.
    if (::stat(name.constData(), &info) != 0)
        return qt_error_string(errno);
    if (!S_ISDIR(info.st_mode))
        return qt_error_string(ENOTDIR);
    // Any mode other than exactly 0700 is reset; an empty string returned means success.
    if ((info.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return qt_error_string(errno);
    return {};
}

} // namespace rilo
