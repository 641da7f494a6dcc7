#include "text/Encoding.h"

#include "text/CharsetDeclaration.h"
#include "text/Cp932.h"
#include "text/Decoders.h"
#include "text/Detection.h"
#include "text/Utf8.h"
#include "text/Utf8Validity.h"

#include <QStringDecoder>

namespace rilo {

namespace {

std::optional<QString> decodeWithQt(QByteArrayView bytes, QStringDecoder decoder, qsizetype spare) {
    if (!decoder.isValid())
        return std::nullopt;
    QString text(decoder.requiredSpace(bytes.size()) + spare, Qt::Uninitialized);
    QChar* end = decoder.appendToBuffer(text.data(), bytes);
    if (decoder.hasError())
        return std::nullopt;
    text.resize(end - text.constData());
    return text;
}

// A second mark after the first is text and stays.
QStringDecoder utf8Decoder() {
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                    QStringDecoder::Flag::ConvertInitialBom);
}

} // namespace

std::optional<QString> decodeStrictly(QByteArrayView bytes, const QString& encoding,
                                      qsizetype spare) {
    if (encoding == encodings::Cp932) {
        cp932::Decoded d = cp932::decode(bytes, spare);
        return d.clean ? std::optional<QString>(std::move(d.text)) : std::nullopt;
    }
    // The check stops at the first error, so a large file in another
    // encoding is not decoded in vain.
    if (encoding == encodings::Utf8)
        return utf8::isValid(bytes) ? decodeWithQt(bytes, utf8Decoder(), spare) : std::nullopt;
    return decodeWithQt(bytes, QStringDecoder(encoding.toLatin1(), QStringDecoder::Flag::Stateless),
                        spare);
}

namespace {

// Bytes already valid UTF-8 become the text as they are, with room to spare.
QByteArray kept(QByteArray bytes, qsizetype spare) {
    bytes.reserve(bytes.size() + spare);
    return bytes;
}

// The bytes after a mark that the format has and the bytes start with.
qsizetype markLength(QByteArrayView bytes, const TextFormat& format) {
    const QByteArrayView mark = format.bom ? byteOrderMark(format.encoding) : QByteArrayView();
    return !mark.isEmpty() && bytes.startsWith(mark) ? mark.size() : 0;
}

// The encodings that detection weighs; when the head declares one of them
// and the bytes do not decode in it, the declaration still settles what
// detection finds unclear.
bool isWeighed(const QString& encoding) {
    return encoding == encodings::Utf8 || encoding == encodings::Cp932 ||
           encoding == encodings::EucJp;
}

} // namespace

QByteArrayView byteOrderMark(const QString& encoding) {
    if (encoding == encodings::Utf8)
        return Utf8Bom;
    if (encoding == encodings::Utf16Le)
        return Utf16LeBom;
    if (encoding == encodings::Utf16Be)
        return Utf16BeBom;
    return {};
}

std::optional<DecodedUtf8> decodeInFormat(QByteArray bytes, const TextFormat& format,
                                          qsizetype spare) {
    const qsizetype mark = markLength(bytes, format);
    const QByteArrayView body = QByteArrayView(bytes).sliced(mark);
    decoders::Decoded d;
    TextFormat read = format;
    // Whether the text may not give the bytes back: the common file is not
    // walked again.
    bool walk = false;
    if (format.encoding == encodings::Utf8) {
        if (utf8::isValid(body)) {
            bytes.remove(0, mark);
            return DecodedUtf8{kept(std::move(bytes), spare), format, {}, {}};
        }
        d = decoders::fromUtf8(body, spare);
        walk = true;
    } else if (format.encoding == encodings::Utf16Le || format.encoding == encodings::Utf16Be) {
        d = decoders::fromUtf16(body, format.encoding == encodings::Utf16Be, spare);
        walk = !d.loss.lossless();
    } else if (format.encoding == encodings::Cp932) {
        bool otherForms = false;
        d = decoders::fromCp932(body, spare, &read.cp932Forms, &otherForms);
        walk = otherForms || !d.loss.lossless();
    } else if (auto icu = decoders::fromIcu(body, format.encoding, spare)) {
        d = std::move(*icu);
        if (format.encoding == encodings::Iso2022Jp)
            read.iso2022JpForms = iso2022jp::formsOf(body);
        walk = true;
    } else {
        return std::nullopt;
    }
    KeptBytes keptBytes = walk ? keptBytesOf(body, d.utf8, read) : KeptBytes();
    return DecodedUtf8{std::move(d.utf8), read, decoders::shifted(d.loss, mark),
                       std::move(keptBytes)};
}

DecodedUtf8 decodeDocumentToUtf8(QByteArray bytes, qsizetype spare) {
    for (const QString& encoding : {encodings::Utf8, encodings::Utf16Le, encodings::Utf16Be})
        if (bytes.startsWith(byteOrderMark(encoding)))
            return *decodeInFormat(std::move(bytes), {encoding, true}, spare);

    QString declared = declaredEncoding(bytes);
    if (declared.isEmpty())
        declared = codingLineEncoding(bytes);
    // A declared UTF-8 is checked by detection, which keeps valid bytes as
    // they are. A 7-bit file with JIS escapes is ISO-2022-JP whatever
    // 8-bit Japanese encoding it declares: it decodes in each, as garbage.
    const bool weighed = isWeighed(declared);
    if (!declared.isEmpty() && declared != encodings::Utf8 &&
        !(weighed && looksLikeIso2022Jp(bytes))) {
        std::optional<DecodedUtf8> d = decodeInFormat(bytes, {declared, false}, spare);
        if (d && d->loss.lossless())
            return std::move(*d);
    }

    bool validUtf8 = false;
    const TextFormat format = guessFormat(bytes, weighed ? declared : encodings::Cp932, &validUtf8);
    if (validUtf8)
        return {kept(std::move(bytes), spare), format, {}, {}};
    // Every encoding that detection gives can be converted.
    return *decodeInFormat(std::move(bytes), format, spare);
}

DecodedText decodeDocument(QByteArrayView bytes) {
    DecodedUtf8 d = decodeDocumentToUtf8(bytes.toByteArray());
    return {utf8::decode(d.text), d.format, d.loss, std::move(d.kept)};
}

TextEncoder::TextEncoder(const TextFormat& format)
    : encoding_(format.encoding), unicode_(!byteOrderMark(format.encoding).isEmpty()),
      cp932Forms_(format.cp932Forms) {
    if (encoding_ == encodings::Utf8)
        qtEncoder_.emplace(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    else if (encoding_ == encodings::Iso2022Jp)
        iso2022JpEncoder_.emplace(format.iso2022JpForms);
    else if (encoding_ != encodings::Cp932)
        qtEncoder_.emplace(encoding_.toLatin1().constData());
    if (format.bom)
        bytes_.append(byteOrderMark(encoding_));
}

void TextEncoder::appendKept(QByteArrayView bytes, quint8 before, quint8 after) {
    if (iso2022JpEncoder_)
        iso2022JpEncoder_->appendKept(bytes, iso2022jp::Set(before), iso2022jp::Set(after), bytes_);
    else
        bytes_.append(bytes);
}

QByteArray TextEncoder::take() {
    if (iso2022JpEncoder_)
        iso2022JpEncoder_->finish(bytes_);
    return std::move(bytes_);
}

qsizetype TextEncoder::append(QStringView piece) {
    if (iso2022JpEncoder_)
        return iso2022JpEncoder_->append(piece, bytes_);
    if (!qtEncoder_)
        return cp932::encode(piece, bytes_, cp932Forms_);
    if (!qtEncoder_->isValid())
        return 0;
    const qsizetype start = bytes_.size();
    bytes_.resize(start + qtEncoder_->requiredSpace(piece.size()));
    char* end = qtEncoder_->appendToBuffer(bytes_.data() + start, piece);
    bytes_.resize(end - bytes_.constData());
    // UTF-8 and UTF-16 hold every character; what they report is half of a
    // surrogate pair, which no file and no editing box gives.
    if (!qtEncoder_->hasError() || unicode_)
        return -1;
    bytes_.resize(start);
    return firstUnrepresentable(piece);
}

// Qt only says that a piece failed; find the character by encoding ever
// smaller parts on their own, first in blocks, then by halves.
qsizetype TextEncoder::firstUnrepresentable(QStringView piece) const {
    const QByteArray name = encoding_.toLatin1();
    auto fails = [&](QStringView part) {
        QStringEncoder probe(name.constData(), QStringEncoder::Flag::Stateless);
        const QByteArray encoded = probe.encode(part);
        return probe.hasError();
    };
    // Cuts never fall inside a surrogate pair.
    auto boundary = [&](qsizetype at) {
        return (at > 0 && at < piece.size() && piece[at].isLowSurrogate()) ? at + 1 : at;
    };
    constexpr qsizetype Block = 1 << 16;
    qsizetype from = 0;
    qsizetype to = piece.size();
    for (qsizetype at = 0; at < piece.size();) {
        const qsizetype next = boundary(std::min(at + Block, piece.size()));
        if (fails(piece.sliced(at, next - at))) {
            from = at;
            to = next;
            break;
        }
        at = next;
    }
    // The first failing character lies in [from, to).
    while (true) {
        const qsizetype mid = boundary(from + (to - from) / 2);
        if (mid <= from || mid >= to)
            return from;
        if (fails(piece.sliced(from, mid - from)))
            to = mid;
        else
            from = mid;
    }
}

} // namespace rilo
