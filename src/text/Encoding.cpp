#include "text/Encoding.h"

#include "text/CharsetDeclaration.h"
#include "text/Cp932.h"
#include "text/Utf8.h"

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
        return bytes.isValidUtf8() ? decodeWithQt(bytes, utf8Decoder(), spare) : std::nullopt;
    return decodeWithQt(bytes, QStringDecoder(encoding.toLatin1(), QStringDecoder::Flag::Stateless),
                        spare);
}

namespace {

// Bytes already valid UTF-8 become the text as they are, with room to spare.
QByteArray kept(QByteArray bytes, qsizetype spare) {
    bytes.reserve(bytes.size() + spare);
    return bytes;
}

QByteArray toUtf8(QStringView text, qsizetype spare) {
    QByteArray out;
    out.reserve(utf8::utf8Length(text) + spare);
    out.append(text.toUtf8());
    return out;
}

QByteArray fromCp932(QByteArrayView bytes, qsizetype spare, cp932::Forms& forms,
                     bool* clean = nullptr) {
    QByteArray out;
    const bool c = cp932::decodeToUtf8(bytes, out, spare, &forms);
    if (clean)
        *clean = c;
    return out;
}

} // namespace

DecodedUtf8 decodeDocumentToUtf8(QByteArray bytes, qsizetype spare) {
    if (bytes.startsWith(Utf8Bom)) {
        const QByteArrayView body = QByteArrayView(bytes).sliced(Utf8Bom.size());
        // Invalid bytes after the mark become U+FFFD; the file is still UTF-8.
        if (!body.isValidUtf8()) {
            QStringDecoder decoder = utf8Decoder();
            const QString text = decoder.decode(body);
            return {toUtf8(text, spare), {encodings::Utf8, true}};
        }
        bytes.remove(0, Utf8Bom.size());
        return {kept(std::move(bytes), spare), {encodings::Utf8, true}};
    }
    const QString declared = declaredEncoding(bytes);
    if (declared == encodings::Cp932) {
        bool clean = false;
        cp932::Forms forms;
        QByteArray text = fromCp932(bytes, spare, forms, &clean);
        if (clean)
            return {std::move(text), {declared, false, forms}};
    } else if (!declared.isEmpty() && declared != encodings::Utf8) {
        if (auto text = decodeStrictly(bytes, declared))
            return {toUtf8(*text, spare), {declared, false}};
    }
    if (bytes.isValidUtf8())
        return {kept(std::move(bytes), spare), {encodings::Utf8, false}};
    cp932::Forms forms;
    QByteArray text = fromCp932(bytes, spare, forms);
    return {std::move(text), {encodings::Cp932, false, forms}};
}

DecodedText decodeDocument(QByteArrayView bytes) {
    DecodedUtf8 d = decodeDocumentToUtf8(bytes.toByteArray());
    return {utf8::decode(d.text), d.format};
}

TextEncoder::TextEncoder(const TextFormat& format)
    : encoding_(format.encoding), cp932Forms_(format.cp932Forms) {
    if (encoding_ == encodings::Utf8)
        qtEncoder_.emplace(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    else if (encoding_ != encodings::Cp932)
        qtEncoder_.emplace(encoding_.toLatin1().constData());
    if (format.bom)
        bytes_.append(Utf8Bom);
}

qsizetype TextEncoder::append(QStringView piece) {
    if (!qtEncoder_)
        return cp932::encode(piece, bytes_, cp932Forms_);
    if (!qtEncoder_->isValid())
        return 0;
    const qsizetype start = bytes_.size();
    bytes_.resize(start + qtEncoder_->requiredSpace(piece.size()));
    char* end = qtEncoder_->appendToBuffer(bytes_.data() + start, piece);
    bytes_.resize(end - bytes_.constData());
    // UTF-8 holds every character; what it reports is half of a surrogate
    // pair, which no file and no editing box gives, written as U+FFFD.
    if (!qtEncoder_->hasError() || encoding_ == encodings::Utf8)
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
