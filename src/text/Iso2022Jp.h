#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QStringView>
#include <memory>

// ISO-2022-JP as Japanese mail and older pages write it (RFC 1468): ASCII,
// JIS X 0201 Roman, JIS X 0208 and, as many files have it, JIS X 0201
// half-width katakana, each called in by its escape.
namespace rilo::iso2022jp {

// Where a file's text is, as far as its escapes tell.
// JIS X 0212 the writer never chooses, but writes again where a file had it.
enum class Set : char { Ascii, Roman, Kanji, Katakana, Jis0212 };

// How a file used the choices that ISO-2022-JP leaves to its writer, so that
// a text read from it is written back in the same bytes.
struct Forms {
    // JIS X 0208 is called in by ESC $ @ (its 1978 name), not ESC $ B.
    bool oldKanjiEscape = false;
    // After a kanji or katakana run the text goes on in JIS X 0201 Roman
    // (ESC ( J), not in ASCII.
    bool romanText = false;
    // The set the file ends in. RFC 1468 asks for ASCII; a file that ends in
    // kanji or katakana with no escape back is left so.
    Set end = Set::Ascii;
    bool operator==(const Forms&) const = default;
};

// The forms of the file's bytes; the defaults for bytes without escapes.
Forms formsOf(QByteArrayView bytes);

// The set that the text is in after bytes of the file that start in `from`.
Set setAfter(Set from, QByteArrayView bytes);

// Encodes one text, piece after piece, in the forms given.
class Encoder {
public:
    explicit Encoder(const Forms& forms);
    ~Encoder();
    Encoder(Encoder&&) noexcept;
    Encoder& operator=(Encoder&&) noexcept;

    // Appends a piece of text to out. Returns -1, or the index in the piece
    // of the first character that ISO-2022-JP cannot hold; nothing of the
    // piece is then appended, and nothing more may be.
    qsizetype append(QStringView piece, QByteArray& out);
    // Appends bytes kept from the file, which start in the set `before` and
    // leave the text in `after`; the set is called in first when the text
    // written so far is in another.
    void appendKept(QByteArrayView bytes, Set before, Set after, QByteArray& out);
    // Ends the text in the set the forms ask for.
    void finish(QByteArray& out);

private:
    void switchTo(Set set, QByteArray& out);
    // The JIS X 0208 code (row and cell, 0x21 to 0x7E each) of a character,
    // or 0 when it has none.
    quint16 kanjiCode(char16_t c);

    Forms forms_;
    Set set_ = Set::Ascii;
    QHash<char16_t, quint16> kanjiCodes_;
    struct Converter;
    std::unique_ptr<Converter> converter_;
};

} // namespace rilo::iso2022jp
