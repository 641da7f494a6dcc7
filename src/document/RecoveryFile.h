#pragma once

#include "document/DocumentFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace rilo {

// A recovery file keeps the text of a document whose edits were not saved,
// with what is needed to give it back as it was. Its layout:
//
//   the mark "\x89RILO-RECOVERY\r\n\x1A\n", which no text file starts with
//   "key: value" lines, each ended by LF, values percent-encoded
//   an empty line
//   the text, in UTF-8
//
// The keys of version 1: version, path, encoding, byte-order-mark (yes, no),
// line-end (CRLF, LF, CR), text-encoding (UTF-8), time (UTC, ISO 8601),
// process, length (of the text, in bytes) and sha256 (of the text, in hex).
// Version 2 adds process-start, which with process tells the running editor
// that owns the file from a later process given the same number (empty when
// unknown), and edited, the time of the last edit the text holds (UTC, ISO
// 8601). A file of version 1 is read with neither; its owner is told by the
// process number alone.
// A reader of a version takes keys it does not know as additions of a later
// one and passes them over; a change that such a reader would misread gets
// a new version, which it refuses.
namespace recovery {
inline constexpr int Version = 2;
inline constexpr QByteArrayView Mark("\x89RILO-RECOVERY\r\n\x1A\n");
// The name every recovery file ends with.
inline constexpr QLatin1StringView Suffix(".rilo-recovery");
} // namespace recovery

// What a recovery file says about the document whose text it holds.
struct RecoveryHeader {
    // The document's file; empty for a document never saved.
    QString path;
    // The format the document is saved in: encoding, mark and line end.
    TextFormat format;
    QDateTime time; // when the text was written
    qint64 processId = 0;
    // Says which run of the process numbered processId wrote the file;
    // empty when not known (a file of version 1).
    QByteArray processStart;
    // The last edit the text holds; invalid when not known.
    QDateTime edited;
    bool operator==(const RecoveryHeader&) const = default;
};

// Writes text, UTF-8, to a recovery file at path through the safe writer:
// readable by its owner only, and whole or not there at every moment.
SaveResult writeRecoveryFile(const QString& path, const RecoveryHeader& header,
                             QByteArrayView text);

enum class RecoveryProblem {
    None,
    Unreadable,   // the file could not be read
    NotRecovery,  // no recovery mark: not a recovery file, or its start is damaged
    NewerVersion, // written by a later version of the format
    Truncated,    // shorter than its header says
    Corrupt,      // a header that does not parse, or text that does not match it
};

struct RecoveryRead {
    RecoveryProblem problem = RecoveryProblem::None;
    RecoveryHeader header;
    QByteArray text;     // UTF-8; empty unless the whole file checked out
    qint64 textSize = 0; // as the header says, once it has read
    QString systemMessage;
    bool ok() const { return problem == RecoveryProblem::None; }
};

// Reads a recovery file whole: the text comes back only when the file is
// complete and its text matches the checksum of its header.
RecoveryRead readRecoveryFile(const QString& path);
// Reads only the header, and checks that the file is as long as it says:
// enough to name the file, not to trust its text.
RecoveryRead readRecoveryHeader(const QString& path);

// The start of the process numbered pid, as written in a recovery file: the
// system's boot and the process's start time; empty when no such process runs.
QByteArray processStartOf(qint64 pid);
// Whether the editor that wrote a recovery file still runs: the process
// numbered as the header says runs, and, where the header tells, started
// when it did.
bool writerStillRuns(const RecoveryHeader& header);

// Makes the folder at path, and any folder above it that is missing, open
// to its owner only (0700); the folder itself is made so when it exists.
// Empty, or the system's reason why not.
QString makePrivateFolder(const QString& path);

} // namespace rilo
