/*
 * Reads the escapes of ISO-2022-JP bytes to learn which set the text is in and which of the
 * writer's choices a file made, and writes text back in those same choices. formsOf and setAfter
 * try every ESC byte and take only the sequences escapeAt recognizes. Encoder keeps the set its
 * output is in and emits an escape only when a character needs another set. For characters outside
 * ASCII, JIS X 0201 and half-width katakana it asks ICU for the JIS X 0208 code and caches the
 * answer. append and appendKept run in text order and finish comes last; a failed append leaves
 * the output and the set as they were.
 */
#include "text/Iso2022Jp.h"

#include <unicode/ucnv.h>

#include <optional>

namespace rilo::iso2022jp {

namespace {

constexpr char Esc = '\x1B';

// The set an escape sequence at the start of bytes calls in, with its length.
struct Escape {
    Set set;
    bool jis0208 = false;
    bool oldKanji = false;
};

// Only the first three bytes count: any ESC $ ( is taken as JIS X 0212 whatever its fourth byte,
// and an unknown or cut-off sequence gives nothing.
std::optional<Escape> escapeAt(QByteArrayView bytes) {
    if (bytes.size() < 3 || bytes[0] != Esc)
        return std::nullopt;
    const QByteArrayView head = bytes.first(3);
    if (head == "\x1B(B")
        return Escape{Set::Ascii};
    if (head == "\x1B(J")
        return Escape{Set::Roman};
    if (head == "\x1B(I")
        return Escape{Set::Katakana};
    if (head == "\x1B$B")
        return Escape{Set::Kanji, true};
    if (head == "\x1B$@")
        return Escape{Set::Kanji, true, true};
    // JIS X 0212, which the writer does not write: a double-byte run all the same.
    if (head == "\x1B$(")
        return Escape{Set::Jis0212};
    return std::nullopt;
}

bool isDoubleOrKana(Set set) {
    return set == Set::Kanji || set == Set::Katakana || set == Set::Jis0212;
}

QByteArrayView escapeFor(Set set, const Forms& forms) {
    switch (set) {
    case Set::Ascii: return "\x1B(B";
    case Set::Roman: return "\x1B(J";
    case Set::Katakana: return "\x1B(I";
    case Set::Kanji: return forms.oldKanjiEscape ? "\x1B$@" : "\x1B$B";
    // JIS X 0212 is written with the four-byte ESC $ ( D.
    case Set::Jis0212: return "\x1B$(D";
    }
    return {};
}

constexpr char16_t Yen = 0x00A5;
constexpr char16_t Overline = 0x203E;
constexpr char16_t FirstHalfWidthKana = 0xFF61;
constexpr char16_t LastHalfWidthKana = 0xFF9F;

} // namespace

Forms formsOf(QByteArrayView bytes) {
    Forms forms;
    Set set = Set::Ascii;
    bool kanjiSeen = false;
    bool returnSeen = false;
    // Each ESC is tried in turn; one that begins no known escape is skipped, and the search goes
    // on from the next byte.
    for (qsizetype at = bytes.indexOf(Esc); at >= 0; at = bytes.indexOf(Esc, at + 1)) {
        const std::optional<Escape> e = escapeAt(bytes.sliced(at));
        if (!e)
            continue;
        // Only the first JIS X 0208 escape decides which of its two names the file uses.
        if (e->jis0208 && !kanjiSeen) {
            kanjiSeen = true;
            forms.oldKanjiEscape = e->oldKanji;
        }
        // Only the first way back from a two-byte or katakana set decides romanText, e.g. ESC $ B,
        // kanji, ESC ( J sets it even if a later return uses ESC ( B.
        if (isDoubleOrKana(set) && !isDoubleOrKana(e->set) && !returnSeen) {
            returnSeen = true;
            forms.romanText = e->set == Set::Roman;
        }
        set = e->set;
    }
    // With no recognized escape the end stays Ascii.
    forms.end = set;
    return forms;
}

// The last recognized escape wins; with none, `from` comes back unchanged.
Set setAfter(Set from, QByteArrayView bytes) {
    for (qsizetype at = bytes.indexOf(Esc); at >= 0; at = bytes.indexOf(Esc, at + 1))
        if (const std::optional<Escape> e = escapeAt(bytes.sliced(at)))
            from = e->set;
    return from;
}

// The converter that reads ISO-2022-JP files, asked for the JIS X 0208 code
// of each character once: what it writes, it reads back the same.
struct Encoder::Converter {
    UConverter* icu = nullptr;
    ~Converter() {
        if (icu)
            ucnv_close(icu);
    }
};

Encoder::Encoder(const Forms& forms) : forms_(forms), converter_(std::make_unique<Converter>()) {
    UErrorCode status = U_ZERO_ERROR;
    // Without a converter kanjiCode gives 0 for every character, so append fails at the first one
    // outside ASCII, JIS X 0201 and half-width katakana.
    converter_->icu = ucnv_open("ISO-2022-JP", &status);
    if (U_FAILURE(status))
        converter_->icu = nullptr;
    else
        ucnv_setFromUCallBack(converter_->icu, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                              &status);
}

Encoder::~Encoder() = default;
Encoder::Encoder(Encoder&&) noexcept = default;
Encoder& Encoder::operator=(Encoder&&) noexcept = default;

quint16 Encoder::kanjiCode(char16_t c) {
    // Results, 0 among them, are cached, so ICU is asked once per character.
    const auto known = kanjiCodes_.constFind(c);
    if (known != kanjiCodes_.cend())
        return *known;
    quint16 code = 0;
    if (converter_->icu) {
        // The reset makes each conversion start from ASCII, so its output opens with the escape
        // that the check below looks for.
        ucnv_reset(converter_->icu);
        char out[16];
        UErrorCode status = U_ZERO_ERROR;
        const UChar in[1] = {c};
        const int32_t n = ucnv_fromUChars(converter_->icu, out, sizeof out, in, 1, &status);
        // A failed conversion gives no bytes and so code 0; so does a character that ICU writes
        // under another escape.
        const QByteArrayView bytes(out, U_SUCCESS(status) ? n : 0);
        // ESC $ B, the two bytes, and the way back to ASCII.
        if (bytes.size() >= 5 && bytes.first(3) == "\x1B$B")
            code = quint16((uchar(bytes[3]) << 8) | uchar(bytes[4]));
    }
    kanjiCodes_.insert(c, code);
    return code;
}

void Encoder::switchTo(Set set, QByteArray& out) {
    if (set_ == set)
        return;
    out += escapeFor(set, forms_);
    set_ = set;
}

qsizetype Encoder::append(QStringView piece, QByteArray& out) {
    const qsizetype start = out.size();
    const Set startSet = set_;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const char16_t c = piece[i].unicode();
        // Inside a two-byte or katakana run the way back takes Roman only when the forms ask for
        // it and the character exists there; Roman is left for ASCII only for a backslash or
        // tilde; otherwise the set stays.
        if (c < 0x80) {
            // JIS X 0201 Roman has all of ASCII but the backslash and the
            // tilde, where it has the yen sign and the overline.
            const bool inRoman = c != u'\\' && c != u'~';
            if (isDoubleOrKana(set_))
                switchTo(forms_.romanText && inRoman ? Set::Roman : Set::Ascii, out);
            else if (set_ == Set::Roman && !inRoman)
                switchTo(Set::Ascii, out);
            out += char(c);
        } else if (c == Yen || c == Overline) {
            switchTo(Set::Roman, out);
            out += c == Yen ? '\\' : '~';
        } else if (c >= FirstHalfWidthKana && c <= LastHalfWidthKana) {
            switchTo(Set::Katakana, out);
            // U+FF61 to U+FF9F map onto 0x21 to 0x5F, e.g. U+FF71 gives 0x31.
            out += char(c - FirstHalfWidthKana + 0x21);
        } else if (const quint16 code = kanjiCode(c)) {
            switchTo(Set::Kanji, out);
            out += char(code >> 8);
            out += char(code & 0xFF);
        } else {
            // Both the bytes and the set roll back, so the piece counts as never appended.
            out.resize(start);
            set_ = startSet;
            return i;
        }
    }
    return -1;
}

void Encoder::appendKept(QByteArrayView bytes, Set before, Set after, QByteArray& out) {
    // Bytes that start with an escape call in their own set.
    if (!bytes.startsWith(Esc))
        switchTo(before, out);
    out += bytes;
    // The writer takes the file's set as its own, so the next character is escaped as if the
    // writer had written these bytes.
    set_ = after;
}

void Encoder::finish(QByteArray& out) {
    // A Roman end is restored only from a two-byte or katakana run, so text left in ASCII stays
    // there; an end in kanji, katakana or JIS X 0212 gets no escape.
    if (forms_.end == Set::Ascii || (isDoubleOrKana(set_) && forms_.end == Set::Roman))
        switchTo(forms_.end, out);
}

} // namespace rilo::iso2022jp
