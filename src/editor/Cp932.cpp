#include "editor/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <memory>

namespace rilo::cp932 {

namespace {

constexpr char16_t Replacement = 0xFFFD;

bool isLead(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrail(uchar b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Single bytes above ASCII that are not lead bytes. Windows gives the five
// bytes that CP932 leaves unassigned fixed code points; keeping them lets
// such bytes survive being read and written back.
char16_t singleByte(uchar b) {
    if (b >= 0xA1 && b <= 0xDF)
        return char16_t(0xFF61 + (b - 0xA1)); // half-width katakana
    switch (b) {
    case 0x80: return 0x0080;
    case 0xA0: return 0xF8F0;
    case 0xFD: return 0xF8F1;
    case 0xFE: return 0xF8F2;
    case 0xFF: return 0xF8F3;
    default: return 0;
    }
}

struct Tables {
    // By lead byte << 8 | trail byte; 0 where the pair is no character.
    std::array<char16_t, 0x10000> toUnicode{};
    // By UTF-16 code unit above ASCII: the byte, or the byte pair as
    // lead << 8 | trail; 0 where CP932 has no such character.
    std::array<quint16, 0x10000> fromUnicode{};
};

void readPairs(Tables& t) {
    QStringDecoder decoder("Shift_JIS", QStringDecoder::Flag::Stateless);
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLead(uchar(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!isTrail(uchar(trail)))
                continue;
            const char pair[2] = {char(lead), char(trail)};
            const QString s = decoder.decode(QByteArrayView(pair, 2));
            // ICU answers an unassigned pair with U+FFFD, or with SUB and
            // sometimes the trail byte after it.
            if (s.size() == 1 && s[0].unicode() >= 0x80 && s[0].unicode() != Replacement)
                t.toUnicode[lead << 8 | trail] = s[0].unicode();
        }
    }
}

// Where several pairs give one character, the converter's own choice wins;
// it is the pair that Windows writes.
void readPreferredPairs(Tables& t) {
    QStringEncoder encoder("Shift_JIS", QStringEncoder::Flag::Stateless);
    for (int code = 0x8140; code <= 0xFCFC; ++code) {
        const char16_t u = t.toUnicode[code];
        if (u == 0 || t.fromUnicode[u] != 0)
            continue;
        const QByteArray bytes = encoder.encode(QStringView(&u, 1));
        const bool pair =
            bytes.size() == 2 && t.toUnicode[uchar(bytes[0]) << 8 | uchar(bytes[1])] == u;
        t.fromUnicode[u] = pair ? quint16(uchar(bytes[0]) << 8 | uchar(bytes[1])) : quint16(code);
    }
}

std::unique_ptr<Tables> buildTables() {
    auto t = std::make_unique<Tables>();
    readPairs(*t);
    readPreferredPairs(*t);
    for (int b = 0x80; b <= 0xFF; ++b)
        if (const char16_t u = singleByte(uchar(b)))
            t->fromUnicode[u] = quint16(b);
    return t;
}

const Tables& tables() {
    static const std::unique_ptr<Tables> t = buildTables();
    return *t;
}

} // namespace

Decoded decode(QByteArrayView bytes, qsizetype spare) {
    const Tables& t = tables();
    Decoded result;
    // Every byte gives at most one code unit.
    result.text = QString(bytes.size() + spare, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(result.text.data());
    char16_t* o = begin;
    const uchar* p = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = p + bytes.size();
    while (p < end) {
        const uchar b = *p++;
        if (b < 0x80) {
            *o++ = b;
            continue;
        }
        if (!isLead(b)) {
            const char16_t u = singleByte(b);
            result.clean = result.clean && u != 0;
            *o++ = u ? u : Replacement;
            continue;
        }
        const char16_t u = (p < end && isTrail(*p)) ? t.toUnicode[b << 8 | *p] : 0;
        if (u) {
            *o++ = u;
            ++p;
            continue;
        }
        result.clean = false;
        *o++ = Replacement;
        // An unassigned pair is one error; an ASCII byte or a byte that can
        // never follow a lead byte starts the next character, as in browsers.
        if (p < end && *p >= 0x80 && isTrail(*p))
            ++p;
    }
    result.text.resize(o - begin);
    return result;
}

qsizetype encode(QStringView text, QByteArray& out) {
    const Tables& t = tables();
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            ++size;
            continue;
        }
        const quint16 code = t.fromUnicode[u];
        if (code == 0)
            return i;
        size += code > 0xFF ? 2 : 1;
    }
    const qsizetype start = out.size();
    out.resize(start + size);
    char* o = out.data() + start;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const quint16 code = u < 0x80 ? u : t.fromUnicode[u];
        if (code > 0xFF)
            *o++ = char(code >> 8);
        *o++ = char(code & 0xFF);
    }
    return -1;
}

} // namespace rilo::cp932
