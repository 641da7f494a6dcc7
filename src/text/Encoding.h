#pragma once

#include "text/Cp932Forms.h"
#include "text/Position.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <optional>

// The byte-order mark that a UTF-8 file may start with.
inline constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

namespace rilo {

namespace encodings {
inline const QString Utf8 = QStringLiteral("UTF-8");
// CP932, under the name that HTML pages and browsers give it.
inline const QString Cp932 = QStringLiteral("Shift_JIS");
} // namespace encodings

// How a document's characters are stored in its file: the encoding, by its
// name in the WHATWG Encoding Standard, and whether the file starts with a
// UTF-8 byte-order mark. A new document is UTF-8 without the mark.
struct TextFormat {
    QString encoding = encodings::Utf8;
    bool bom = false;
    // For CP932: the form the file used of each character that CP932 holds
    // more than once, so that it is written back in the same bytes.
    cp932::Forms cp932Forms{};
    bool operator==(const TextFormat&) const = default;
};

struct DecodedText {
    QString text;
    TextFormat format;
};

struct DecodedUtf8 {
    QByteArray text; // valid UTF-8
    TextFormat format;
};

// Reads a document's bytes: a UTF-8 byte-order mark means UTF-8; then a
// charset that the head declares, if the bytes decode in it without error;
// then UTF-8 if the bytes are valid UTF-8; else CP932, where bytes that do
// not decode become U+FFFD. The text comes as UTF-8, with room for `spare`
// more bytes; bytes that are already valid UTF-8 are kept, not copied.
DecodedUtf8 decodeDocumentToUtf8(QByteArray bytes, qsizetype spare = 0);

// The same as UTF-16 text.
DecodedText decodeDocument(QByteArrayView bytes);

// The bytes in the given encoding, or nothing when they do not decode in it
// without error or the encoding cannot be converted here.
std::optional<QString> decodeStrictly(QByteArrayView bytes, const QString& encoding,
                                      qsizetype spare = 0);

// Encodes one document, piece after piece, and says where the first
// character that the encoding cannot represent stands.
class TextEncoder {
public:
    explicit TextEncoder(const TextFormat& format);

    // Appends a piece of text. Returns -1, or the index in the piece of the
    // first character that cannot be represented; nothing more may be
    // appended after that.
    qsizetype append(QStringView piece);
    QByteArray take() { return std::move(bytes_); }

private:
    qsizetype firstUnrepresentable(QStringView piece) const;

    QString encoding_;
    cp932::Forms cp932Forms_;
    std::optional<QStringEncoder> qtEncoder_;
    QByteArray bytes_;
};

} // namespace rilo
