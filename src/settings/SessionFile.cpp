/*
 * Reads and writes the session file. Its first line names the format and the next gives the index
 * of the current document. Each following line holds one document's caret, first visible line and
 * percent-encoded path, separated by spaces. Reading skips any document line it cannot parse and
 * keeps only absolute paths. A missing or unrecognised file gives a default Session.
 */
#include "settings/SessionFile.h"

#include "platform/AtomicFile.h"
#include "settings/SettingsFile.h"

#include <QFile>

namespace rilo {

namespace {

const QByteArray FirstLine = "rilo-session 1";

// Text that is not a number, or a negative number, gives nothing.
std::optional<qint64> number(const QByteArray& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok && n >= 0 ? std::optional(n) : std::nullopt;
}

} // namespace

QString sessionFilePath() { return QFile::decodeName(stateFolder() + "/session"); }

Session readSession(const QString& path) {
    Session session;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return session;
    // The final newline leaves an empty last piece, which the field count below skips.
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.size() < 2 || lines[0] != FirstLine || !lines[1].startsWith("current "))
        return session;
    for (const QByteArray& line : lines.mid(2)) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 3)
            continue;
        const auto caret = number(fields[0]);
        const auto firstLine = number(fields[1]);
        // Writing encodes spaces in the path but keeps `/`, so a path never splits into more than
        // one field.
        const QString documentPath = QFile::decodeName(QByteArray::fromPercentEncoding(fields[2]));
        if (caret && firstLine && documentPath.startsWith(u'/'))
            session.documents.push_back({documentPath, *caret, *firstLine});
    }
    // `current ` is eight characters long; the index is kept only when it names one of the
    // documents kept.
    const auto current = number(lines[1].sliced(8));
    if (current && *current < qint64(session.documents.size()))
        session.current = int(*current);
    return session;
}

bool writeSession(const QString& path, const Session& session) {
    QByteArray text = FirstLine + "\ncurrent " + QByteArray::number(session.current) + '\n';
    for (const SessionDocument& document : session.documents)
        text += QByteArray::number(document.caret) + ' ' +
                QByteArray::number(document.firstVisibleLine) + ' ' +
                QFile::encodeName(document.path).toPercentEncoding("/") + '\n';
    return writeSettingsFile(path, text);
}

} // namespace rilo
