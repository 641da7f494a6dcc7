#pragma once

#include "text/Cp932Forms.h"
#include "text/Iso2022Jp.h"
#include "text/KeptBytes.h"
#include "text/LineEnds.h"
#include "text/Position.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <optional>

// The byte-order marks that a UTF-8 or UTF-16 file may start with.
inline constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");
inline constexpr QByteArrayView Utf16LeBom("\xFF\xFE");
inline constexpr QByteArrayView Utf16BeBom("\xFE\xFF");

namespace rilo {

namespace encodings {
inline const QString Utf8 = QStringLiteral("UTF-8");
// CP932, under the name that HTML pages and browsers give it.
inline const QString Cp932 = QStringLiteral("Shift_JIS");
inline const QString EucJp = QStringLiteral("EUC-JP");
inline const QString Iso2022Jp = QStringLiteral("ISO-2022-JP");
inline const QString Utf16Le = QStringLiteral("UTF-16LE");
inline const QString Utf16Be = QStringLiteral("UTF-16BE");
} // namespace encodings

// How a document's characters are stored in its file: the encoding, by its
// name in the WHATWG Encoding Standard, and whether the file starts with a
// byte-order mark (UTF-8 and UTF-16 only). A new document is UTF-8 without
// the mark.
struct TextFormat {
    QString encoding = encodings::Utf8;
    bool bom = false;
    // For CP932: the form the file used of each character that CP932 holds
    // more than once, so that it is written back in the same bytes.
    cp932::Forms cp932Forms{};
    // The line end of new lines. The reader sets it from the text; the
    // encoders leave the text's line ends as they are.
    LineEnd lineEnd = LineEnd::CrLf;
    // For ISO-2022-JP: the escapes the file used and the set it ended in.
    iso2022jp::Forms iso2022JpForms{};
    bool operator==(const TextFormat&) const = default;
};

// What a decode could not keep: bytes of the file that form no character in
// its encoding. Each run of them that the decoder takes as one error is one
// U+FFFD in the text, so saving the text cannot give those bytes back.
struct DecodeLoss {
    qsizetype bytes = 0;      // how many bytes did not decode
    qsizetype firstByte = -1; // offset in the file of the first of them
    Pos firstPosition = -1;   // position in the text of the U+FFFD that stands for it
    bool lossless() const { return bytes == 0; }
    bool operator==(const DecodeLoss&) const = default;
};

struct DecodedText {
    QString text;
    TextFormat format;
    DecodeLoss loss;
    KeptBytes kept;
};

struct DecodedUtf8 {
    QByteArray text; // valid UTF-8
    TextFormat format;
    DecodeLoss loss;
    // What the text, written back in the format, would not give again.
    KeptBytes kept;
};

// The mark that a file in the encoding starts with when it has one; empty for
// encodings that have none.
QByteArrayView byteOrderMark(const QString& encoding);

// Reads a document's bytes, in this order: a UTF-8 or UTF-16 byte-order mark
// names the encoding; then a charset that the head declares (an HTML or XML
// declaration, or an Emacs coding line), if the bytes decode in it without
// loss, and always a declared UTF-8 unless another reading is clearly better;
// then what the bytes themselves show (guessFormat in Detection.h): UTF-16 by
// its NUL bytes, ISO-2022-JP by its escapes, UTF-8, EUC-JP or CP932, and
// CP932 when nothing is clear. Bytes that do not decode become U+FFFD and
// are counted in the loss. The text comes as UTF-8, with room for `spare`
// more bytes; bytes that are already valid UTF-8 are kept, not copied.
DecodedUtf8 decodeDocumentToUtf8(QByteArray bytes, qsizetype spare = 0);

// The same as UTF-16 text.
DecodedText decodeDocument(QByteArrayView bytes);

// Reads the bytes in the given format, whatever they hold: a mark that the
// format has is skipped when the bytes start with it, and bytes that do not
// decode become U+FFFD and are counted in the loss. Nothing when the encoding
// cannot be converted here.
std::optional<DecodedUtf8> decodeInFormat(QByteArray bytes, const TextFormat& format,
                                          qsizetype spare = 0);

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
    // Appends bytes kept from the file (KeptBytes), for text that stands
    // untouched; for ISO-2022-JP they start in the set `before` and leave
    // the text in `after`.
    void appendKept(QByteArrayView bytes, quint8 before, quint8 after);
    // The bytes of the whole text, ended as its encoding asks.
    QByteArray take();
    // The bytes so far, without that ending.
    QByteArrayView encoded() const { return bytes_; }

private:
    qsizetype firstUnrepresentable(QStringView piece) const;

    QString encoding_;
    bool unicode_ = false; // holds every character
    cp932::Forms cp932Forms_;
    std::optional<QStringEncoder> qtEncoder_;
    std::optional<iso2022jp::Encoder> iso2022JpEncoder_;
    QByteArray bytes_;
};

} // namespace rilo
