#pragma once

#include "editor/Encoding.h"
#include "platform/Types.h"

#include <QString>
#include <optional>

namespace rilo {

// The reader's line rule: a line ends at CR LF or at a lone CR, a lone LF
// stays inside its line, and every line of the result ends in CR LF.
QString toDocumentText(QString decoded);

struct LoadedDocument {
    QString text; // every line ends in CR LF
    TextFormat format;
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
SaveResult replaceFile(const QString& path, const QByteArray& bytes);

} // namespace rilo
