#pragma once

#include "platform/Types.h"
#include "text/Encoding.h"
#include "text/Utf8.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

namespace rilo {

// The reader's line rule: a line ends at CR LF or at a lone CR, a lone LF
// stays inside its line, and every line of the result ends in CR LF.
QByteArray toDocumentUtf8(QByteArray decoded);
QString toDocumentText(const QString& decoded);

struct LoadedDocument {
    QByteArray utf8; // every line ends in CR LF
    TextFormat format;
    // What the file held that the text does not; its first position is in
    // the text as it stands here, after the line rule.
    DecodeLoss loss;
    QString text() const { return utf8::decode(utf8); }
};

// Reads the regular file at path as a document. Nothing when the path names
// no regular file, or the file cannot be opened or read whole.
std::optional<LoadedDocument> readDocument(const QString& path);

struct EncodedDocument {
    QByteArray bytes;
    // Position in the text of the first character that the format cannot
    // represent, or -1; there are then no bytes.
    Pos firstUnrepresentable = -1;
};

// The writer's line rule in the format's encoding: after each CR the line
// ends in CR LF and the character after the CR is dropped, whatever it is;
// the last line, also when empty, ends in CR LF.
EncodedDocument encodeDocument(QStringView text, const TextFormat& format);

enum class SaveProblem { None, EmptyPath, IsFolder, MissingFolder, WriteFailed };

struct SaveResult {
    SaveProblem problem = SaveProblem::None;
    QString systemMessage;
    bool ok() const { return problem == SaveProblem::None; }
};

// Replaces the file at path by bytes, through a temporary file beside it, so
// that the old file stays whole until the new one is completely written.
// The file keeps its permissions, and a symbolic link is written through.
// The pieces are written one after the other.
SaveResult replaceFile(const QString& path, std::initializer_list<QByteArrayView> pieces);
inline SaveResult replaceFile(const QString& path, const QByteArray& bytes) {
    return replaceFile(path, {QByteArrayView(bytes)});
}

// Writes a document held as UTF-8 to path by the writer's line rule, when
// that needs no UTF-16 round trip: the text has no lone CR, and the format is
// UTF-8, or CP932 holding every character. The text is encoded a piece at a
// time as it is written. Nothing when the round trip is needed, or when the
// file could not be written before the whole text was encoded; the file is
// then as it was, and encodeDocument gives the bytes or says which character
// stands in the way.
std::optional<SaveResult> saveHeldDocument(const QString& path, QByteArrayView utf8,
                                           const TextFormat& format);

} // namespace rilo
