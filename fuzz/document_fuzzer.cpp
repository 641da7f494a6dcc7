// A document's bytes, whatever they are, through the reader (detection, the
// charset scan, CP932 and UTF-8) and both writers. Beyond the sanitizers,
// it checks that
// - the file reader gives what the reader gives for the same bytes in memory;
// - the two forms of each CP932 conversion agree, and every character that
//   CP932 decodes it can encode again;
// - read, write, read gives the same text in the same format, unless the
//   first write reports a character that the format cannot hold, and a file
//   in UTF-8 or UTF-16 that decoded without loss is written back byte for
//   byte;
// - writing the held UTF-8 text gives the bytes of the general writer, and
//   when the held writer declines, the general one has a reason to;
// - in every encoding that detection gives and a few more, the bytes read
//   and written back with what the reader kept of them come back byte for
//   byte.
#include "FuzzSupport.h"

#include "document/DocumentFile.h"
#include "text/CharsetDeclaration.h"
#include "text/Cp932.h"
#include "text/Encoding.h"
#include "text/Utf8.h"

#include <vector>

namespace rilo::fuzz {
namespace {

constexpr char16_t Replacement = 0xFFFD;

void checkCp932Forms(const QByteArray& bytes) {
    const cp932::Decoded decoded = cp932::decode(bytes);
    QByteArray utf8("kept");
    const bool clean = cp932::decodeToUtf8(bytes, utf8);
    FUZZ_CHECK(clean == decoded.clean);
    FUZZ_CHECK(utf8 == decoded.text.toUtf8());

    // Only the replacement character stands for bytes that were no
    // character; anything else came from CP932 and goes back into it.
    const QByteArray before("before");
    QByteArray fromText = before;
    QByteArray fromUtf8 = before;
    const qsizetype badUnit = cp932::encode(decoded.text, fromText);
    const qsizetype badByte = cp932::encodeFromUtf8(utf8, fromUtf8);
    FUZZ_CHECK((badUnit < 0) == (badByte < 0));
    if (badUnit < 0) {
        FUZZ_CHECK(decoded.clean);
        FUZZ_CHECK(fromText == fromUtf8);
        FUZZ_CHECK(cp932::decode(QByteArrayView(fromText).sliced(before.size())).text ==
                   decoded.text);
    } else {
        FUZZ_CHECK(!decoded.clean);
        FUZZ_CHECK(decoded.text[badUnit] == QChar(Replacement));
        FUZZ_CHECK(utf8::utf16Length(QByteArrayView(utf8).first(badByte)) == badUnit);
        FUZZ_CHECK(fromText == before && fromUtf8 == before);
    }

    // The input as UTF-8 text, which it need not be: an invalid sequence is
    // reported like a character that CP932 cannot hold, never encoded.
    QByteArray raw = before;
    const qsizetype badRaw = cp932::encodeFromUtf8(bytes, raw);
    if (bytes.isValidUtf8()) {
        QByteArray expected = before;
        FUZZ_CHECK((cp932::encode(utf8::decode(bytes), expected) < 0) == (badRaw < 0));
        FUZZ_CHECK(raw == expected);
    } else {
        FUZZ_CHECK(badRaw >= 0 && badRaw < bytes.size());
    }
    if (badRaw >= 0)
        FUZZ_CHECK(raw == before && QByteArrayView(bytes).first(badRaw).isValidUtf8());
}

// What the editor holds after opening the bytes, from a file and in memory:
// the text as decoded, every line end kept.
QByteArray checkReading(const QByteArray& bytes, DecodedUtf8& decoded) {
    decoded = decodeDocumentToUtf8(bytes);
    FUZZ_CHECK(decoded.text.isValidUtf8());
    FUZZ_CHECK(!decoded.format.encoding.isEmpty());
    FUZZ_CHECK(!decoded.format.bom || !byteOrderMark(decoded.format.encoding).isEmpty());
    decoded.format.lineEnd = firstLineEnd(decoded.text);

    const DecodedText asText = decodeDocument(bytes);
    FUZZ_CHECK(asText.text == utf8::decode(decoded.text));

    const QString path = scratchFile("opened");
    writeFile(path, bytes);
    const std::optional<LoadedDocument> loaded = readDocument(path);
    FUZZ_CHECK(loaded.has_value());
    FUZZ_CHECK(loaded->utf8 == decoded.text);
    FUZZ_CHECK(loaded->format == decoded.format);
    return decoded.text;
}

bool keepsItsBytes(const TextFormat& format) {
    return format.encoding == encodings::Utf8 || format.encoding == encodings::Utf16Le ||
           format.encoding == encodings::Utf16Be;
}

void checkReadWriteRead(const QByteArray& original, const QByteArray& held,
                        const DecodedUtf8& decoded) {
    const TextFormat& format = decoded.format;
    const QString text = utf8::decode(held);
    const EncodedDocument written = encodeDocument(text, format);
    if (written.firstUnrepresentable >= 0) {
        FUZZ_CHECK(format.encoding != encodings::Utf8);
        FUZZ_CHECK(written.firstUnrepresentable < text.size());
        FUZZ_CHECK(written.bytes.isEmpty());
        return;
    }
    // Bytes that did not decode made the reading a guess, which the U+FFFD
    // written in their place may change (an odd byte at the end of UTF-16
    // without a mark); the file still holds the text in its format.
    if (!decoded.loss.lossless()) {
        const std::optional<DecodedUtf8> inFormat = decodeInFormat(written.bytes, format);
        FUZZ_CHECK(inFormat && inFormat->text == held);
        return;
    }
    if (keepsItsBytes(format))
        FUZZ_CHECK(written.bytes == original);
    // Known faults (fuzz/findings/): where the standard form differs from
    // the file's own bytes, reading it again may guess another encoding
    // (CP932 twins written in one form) or record another style (an
    // ISO-2022-JP line ended in the kanji set now ends in ASCII). The text
    // still reads back in its own encoding.
    if (!strict() && !keepsItsBytes(format) && written.bytes != original) {
        const std::optional<DecodedUtf8> inFormat = decodeInFormat(written.bytes, format);
        FUZZ_CHECK(inFormat && inFormat->text == held);
        return;
    }
    DecodedUtf8 again = decodeDocumentToUtf8(written.bytes);
    again.format.lineEnd = firstLineEnd(again.text);
    FUZZ_CHECK(again.format == format);
    FUZZ_CHECK(again.text == held);
}

void checkHeldWriter(const QByteArray& utf8, const TextFormat& format) {
    const QString path = scratchFile("saved");
    const QByteArray old("the file before the save");
    writeFile(path, old);
    const std::optional<SaveResult> saved = saveHeldDocument(path, utf8, format);
    const EncodedDocument general = encodeDocument(utf8::decode(utf8), format);
    const QByteArray file = readFile(path);
    if (saved) {
        FUZZ_CHECK(saved->ok());
        FUZZ_CHECK(general.firstUnrepresentable < 0);
        FUZZ_CHECK(file == general.bytes);
        return;
    }
    FUZZ_CHECK(file == old);
    const bool held = format.encoding == encodings::Utf8 || format.encoding == encodings::Cp932;
    FUZZ_CHECK(!held || general.firstUnrepresentable >= 0);
}

// Every stretch kept, as the document writes it when nothing was edited.
std::vector<KeptPiece> everyPiece(const KeptBytes& kept) {
    std::vector<KeptPiece> pieces;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const KeptBytes::Run& run = kept.run(i);
        pieces.push_back({run.textFrom, run.textTo, kept.bytes(i), run.setBefore, run.setAfter});
    }
    return pieces;
}

void checkEveryByteKept(const QByteArray& bytes, const TextFormat& format) {
    const std::optional<DecodedUtf8> read = decodeInFormat(bytes, format);
    if (!read)
        return;
    const EncodedDocument written =
        encodeDocument(read->text, read->format, everyPiece(read->kept));
    FUZZ_CHECK(written.firstUnrepresentable < 0);
    FUZZ_CHECK(written.bytes == bytes);
}

} // namespace
} // namespace rilo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rilo;
    using namespace rilo::fuzz;
    const QByteArray bytes = inputBytes(data, size);

    checkCp932Forms(bytes);

    DecodedUtf8 decoded;
    const QByteArray held = checkReading(bytes, decoded);
    checkReadWriteRead(bytes, held, decoded);

    std::vector<TextFormat> formats{decoded.format};
    for (const TextFormat& f :
         {TextFormat{encodings::Utf8, false}, TextFormat{encodings::Utf8, true},
          TextFormat{encodings::Cp932, false}})
        if (f != decoded.format)
            formats.push_back(f);
    for (const TextFormat& format : formats)
        checkHeldWriter(held, format);

    std::vector<TextFormat> readings{decoded.format};
    for (const QString& encoding :
         {encodings::Utf8, encodings::Cp932, encodings::EucJp, encodings::Iso2022Jp,
          encodings::Utf16Le, encodings::Utf16Be, QStringLiteral("windows-1252"),
          QStringLiteral("GBK"), QStringLiteral("Big5"), QStringLiteral("EUC-KR")})
        if (encoding != decoded.format.encoding)
            readings.push_back({encoding, false});
    for (const TextFormat& format : readings)
        checkEveryByteKept(bytes, format);
    return 0;
}
