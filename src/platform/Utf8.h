#pragma once

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringView>

namespace rilo::utf8 {

// Counting between the two forms of a text without converting it. The UTF-8
// text must be valid: each character then starts with one byte that is not
// 10xxxxxx, and a four-byte character is two UTF-16 code units.

inline bool isContinuation(uchar b) { return (b & 0xC0) == 0x80; }

// The number of bytes of the character whose first byte is `lead`.
inline int sequenceLength(uchar lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

inline qint64 utf16Length(QByteArrayView bytes) {
    qint64 units = 0;
    for (const char c : bytes) {
        const uchar b = uchar(c);
        units += isContinuation(b) ? 0 : b >= 0xF0 ? 2 : 1;
    }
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
