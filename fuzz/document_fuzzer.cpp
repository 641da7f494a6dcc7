// A document's bytes, whatever they are, through the reader (detection, the
// charset scan, CP932 and UTF-8) and both writers. Beyond the sanitizers,
// it checks that
// - the file reader gives what the reader gives for the same bytes in memory;
// - the two forms of each CP932 conversion agree, and every character that
//   CP932 decodes it can encode again;
// - read, write, read gives the same text in the same format, unless the
//   first write reports a character that the format cannot hold;
// - writing the held UTF-8 text gives the bytes of the general writer, and
//   when the held writer declines, the general one has a reason to.
#include "FuzzSupport.h"

#include "document/DocumentFile.h"
#include "text/CharsetDeclaration.h"
#include "text/Cp932.h"
#include "text/Encoding.h"
#include "text/Utf8.h"

#include <vector>

namespace rilo::fuzz {
namespace {

constexpr QByteArrayView CrLf = "\r\n";
constexpr char16_t Replacement = 0xFFFD;

bool hasLoneCr(QByteArrayView s) {
    for (qsizetype at = s.indexOf('\r'); at >= 0; at = s.indexOf('\r', at + 1))
        if (at + 1 >= s.size() || s[at + 1] != '\n')
            return true;
    return false;
}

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

// What the editor holds after opening the bytes, from a file and in memory.
QByteArray checkReading(const QByteArray& bytes, DecodedUtf8& decoded) {
    decoded = decodeDocumentToUtf8(bytes, CrLf.size());
    FUZZ_CHECK(decoded.text.isValidUtf8());
    FUZZ_CHECK(!decoded.format.encoding.isEmpty());
    FUZZ_CHECK(!decoded.format.bom || decoded.format.encoding == encodings::Utf8);

    const DecodedText asText = decodeDocument(bytes);
    FUZZ_CHECK(asText.format == decoded.format);
    FUZZ_CHECK(asText.text == utf8::decode(decoded.text));

    const QByteArray held = toDocumentUtf8(decoded.text);
    FUZZ_CHECK(!hasLoneCr(held));
    FUZZ_CHECK(held.isEmpty() || held.endsWith(CrLf));

    const QString path = scratchFile("opened");
    writeFile(path, bytes);
    const std::optional<LoadedDocument> loaded = readDocument(path);
    FUZZ_CHECK(loaded.has_value());
    FUZZ_CHECK(loaded->utf8 == held);
    FUZZ_CHECK(loaded->format == decoded.format);
    return held;
}

// Known faults of reading back what was written, each with its file in
// fuzz/findings/. Each is passed over only in its own narrow shape, so that
// the target goes on to find others, and not at all with RILO_FUZZ_STRICT;
// a case goes once its fault is fixed.
//
// declared-charset-beyond-window.html: the reader ends lone CRs with LF, so
// the file written is longer before a declared charset, which can then lie
// beyond the head that the charset scan reads.
bool declarationMovedOut(const QByteArray& original, const QByteArray& written,
                         const TextFormat& format) {
    const QByteArrayView head =
        QByteArrayView(original).first(std::min(original.size(), DeclarationWindow));
    return hasLoneCr(head) && declaredEncoding(original) == format.encoding &&
           declaredEncoding(written) != format.encoding;
}

// cp932-twin-reads-as-utf8.txt: CP932 writes a character that has two byte
// forms in its preferred one, and the new bytes may read in another
// encoding, while as CP932 they still hold the text.
bool twinRewritten(const QByteArray& original, const QByteArray& written, const QByteArray& held,
                   const TextFormat& format) {
    return format.encoding == encodings::Cp932 &&
           written != toDocumentUtf8(original) + CrLf.toByteArray() &&
           cp932::decode(written).text == utf8::decode(held + CrLf.toByteArray());
}

// The writer ends the last line as well, so the file read back holds one
// line end more than the text written.
void checkReadWriteRead(const QByteArray& original, const QByteArray& held,
                        const TextFormat& format) {
    const QString text = utf8::decode(held);
    const EncodedDocument written = encodeDocument(text, format);
    if (written.firstUnrepresentable >= 0) {
        FUZZ_CHECK(format.encoding != encodings::Utf8);
        FUZZ_CHECK(written.firstUnrepresentable < text.size());
        FUZZ_CHECK(written.bytes.isEmpty());
        return;
    }
    const DecodedUtf8 again = decodeDocumentToUtf8(written.bytes);
    if (!strict() && again.format != format &&
        (declarationMovedOut(original, written.bytes, format) ||
         twinRewritten(original, written.bytes, held, format)))
        return;
    FUZZ_CHECK(again.format == format);
    FUZZ_CHECK(toDocumentUtf8(again.text) == held + CrLf.toByteArray());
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
    FUZZ_CHECK(hasLoneCr(utf8) || !held || general.firstUnrepresentable >= 0);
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
    checkReadWriteRead(bytes, held, decoded.format);

    std::vector<TextFormat> formats{decoded.format};
    for (const TextFormat& f :
         {TextFormat{encodings::Utf8, false}, TextFormat{encodings::Utf8, true},
          TextFormat{encodings::Cp932, false}})
        if (f != decoded.format)
            formats.push_back(f);
    for (const TextFormat& format : formats)
        checkHeldWriter(held, format);
    // The text as decoded, before the reader's line rule, may hold lone CRs.
    if (hasLoneCr(decoded.text))
        FUZZ_CHECK(!saveHeldDocument(scratchFile("declined"), decoded.text, decoded.format));
    return 0;
}
