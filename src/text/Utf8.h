#pragma once

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringView>
#include <cstring>

namespace rilo::utf8 {

// Counting between the two forms of a text without converting it. The UTF-8
// text must be valid: each character then starts with one byte that is not
// 10xxxxxx, and a four-byte character is two UTF-16 code units.

inline bool isContinuation(uchar b) { return (b & 0xC0) == 0x80; }

// The number of bytes of the character whose first byte is `lead`.
inline int sequenceLength(uchar lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The code units of eight bytes, each byte counted on its own: one for a byte
// that starts a character, one more for a byte that starts a four-byte one.
inline int utf16Units(quint64 word) {
    constexpr quint64 Top = 0x8080808080808080ull;
    constexpr quint64 Ones = 0x0101010101010101ull;
    const quint64 continuation = (word & ~(word << 1) & Top) >> 7;
    const quint64 fourByteLead = (word & (word << 1) & (word << 2) & (word << 3) & Top) >> 7;
    // Each byte of the two masks is 0 or 1; the multiplication sums them in
    // the top byte, without a population count instruction.
    return 8 - int((continuation * Ones) >> 56) + int((fourByteLead * Ones) >> 56);
}

inline int utf16Units(uchar b) { return isContinuation(b) ? 0 : b >= 0xF0 ? 2 : 1; }

// The code units of the characters that start within the bytes.
inline qint64 utf16Length(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    qint64 units = 0;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        units += utf16Units(word);
    }
    for (; p < end; ++p)
        units += utf16Units(uchar(*p));
    return units;
}

inline qint64 utf8Length(QStringView text) {
    qint64 bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3;
    }
    return bytes;
}

// The text of UTF-8 bytes, a byte-order mark at their start included: the
// bytes are a text of their own, not a file (QString::fromUtf8 drops it).
inline QString decode(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// A pointer that Scintilla accepts also for no bytes.
inline const char* nonNull(QByteArrayView bytes) { return bytes.isEmpty() ? "" : bytes.data(); }

} // namespace rilo::utf8
