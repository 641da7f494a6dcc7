#pragma once

#include "platform/Types.h"
#include "text/Encoding.h"
#include "text/Utf8.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace rilo {

struct LoadedDocument {
    // The text as the file holds it, every line end kept, none added.
    QByteArray utf8;
    TextFormat format; // its line end the file's first
    // What the file held that the text does not.
    DecodeLoss loss;
    // What the text, written back in the format, would not give again.
    KeptBytes kept;
    QString text() const { return utf8::decode(utf8); }
};

// The largest file read as a document. Its text, at most half as long
// again in UTF-8 for the Japanese encodings, stays within the int positions
// that the editing box's notifications carry.
constexpr qint64 LargestDocumentFile = qint64(1) << 30;

// Reads the regular file at path as a document: in the format its bytes
// show, or in the one given (with the byte-order mark when the file starts
// with one). Nothing when the path names no regular file or one larger than
// LargestDocumentFile, or the file cannot be opened or read whole, or the
// format's encoding cannot be read here.
std::optional<LoadedDocument> readDocument(const QString& path,
                                           const std::optional<TextFormat>& in = std::nullopt);

// The two halves of readDocument: the whole content of the regular file,
// with the same conditions, and the bytes read as a document.
std::optional<QByteArray> readFileBytes(const QString& path);
std::optional<LoadedDocument> decodeFileBytes(QByteArray bytes,
                                              const std::optional<TextFormat>& in = std::nullopt);

// Whether path stands for a file whose name holds bytes that are not valid
// in the system's encoding: such a name is decoded with a replacement
// character, so the path names no file, but an entry of a folder on the way
// decodes to it. Such a file can be neither read nor written back by that
// path; writing would make a second file.
bool namesUndecodableFile(const QString& path);

struct EncodedDocument {
    QByteArray bytes;
    // Position in the text of the first character that the format cannot
    // represent, or -1; there are then no bytes.
    Pos firstUnrepresentable = -1;
};

// The text in the format's encoding, as it stands: every line end is
// written as it is, and none is added.
EncodedDocument encodeDocument(QStringView text, const TextFormat& format);

// Bytes kept from the file for a stretch of the text that stands as it was
// read (KeptBytes): offsets in the UTF-8 text.
struct KeptPiece {
    qint64 from = 0;
    qint64 to = 0;
    QByteArrayView bytes;
    quint8 setBefore = 0;
    quint8 setAfter = 0;
};

// The UTF-8 text in the format's encoding, with the kept bytes (sorted,
// apart from each other) in place of the stretches they stand for and the
// rest as encodeDocument writes it.
EncodedDocument encodeDocument(QByteArrayView utf8, const TextFormat& format,
                               const std::vector<KeptPiece>& kept);

enum class SaveProblem { None, EmptyPath, IsFolder, MissingFolder, UndecodableName, WriteFailed };

struct SaveResult {
    SaveProblem problem = SaveProblem::None;
    QString systemMessage;
    // Where the old content is kept when a failed overwrite in place could
    // not put it back into the file.
    QString keptCopy;
    bool ok() const { return problem == SaveProblem::None; }
};

// Replaces the file at path by bytes, through a temporary file beside it, so
// that the old file stays whole until the new one is completely written
// (where that cannot be, in place after a copy of the old content, which a
// failure puts back). The file keeps its permissions, and a symbolic link is
// written through.
// The pieces are written one after the other.
SaveResult replaceFile(const QString& path, std::initializer_list<QByteArrayView> pieces);
inline SaveResult replaceFile(const QString& path, const QByteArray& bytes) {
    return replaceFile(path, {QByteArrayView(bytes)});
}

// Replaces several files as replaceFile replaces one, with the waits for
// the disk taken together: each new content is written beside its file and
// synced, several at once, and only then is each renamed over its file and
// each folder synced once. A file whose new content could not be written or
// synced keeps its old bytes, and its result says why. The results stand in
// the order of the files. Every file of the batch is held open until the
// renames: a caller with many files hands them over a few hundred at a time.
struct FileReplacement {
    QString path;
    QByteArray bytes;
};
std::vector<SaveResult> replaceFiles(const std::vector<FileReplacement>& files);
// How many files of a batch are written and synced at once.
constexpr std::size_t BatchSyncThreads = 16;

// Writes a document held as UTF-8 to path as encodeDocument would, when that
// needs no UTF-16 round trip: the format is UTF-8, or CP932 holding every
// character. The text is encoded a piece at a
// time as it is written. Nothing when the round trip is needed, or when the
// file could not be written before the whole text was encoded; the file is
// then as it was, and encodeDocument gives the bytes or says which character
// stands in the way.
std::optional<SaveResult> saveHeldDocument(const QString& path, QByteArrayView utf8,
                                           const TextFormat& format);

} // namespace rilo
