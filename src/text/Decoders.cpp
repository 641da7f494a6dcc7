#include "text/Decoders.h"

#include "text/AsciiRun.h"
#include "text/Cp932.h"
#include "text/LargeBlocks.h"
#include "text/Utf8.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <cstring>
#include <memory>
#include <vector>

namespace rilo::decoders {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Writes the UTF-8 form of a code point below U+110000 at o.
char* putUtf8(char* o, char32_t c) {
    if (c < 0x80) {
        *o++ = char(c);
    } else if (c < 0x800) {
        *o++ = char(0xC0 | c >> 6);
        *o++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *o++ = char(0xE0 | c >> 12);
        *o++ = char(0x80 | (c >> 6 & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    } else {
        *o++ = char(0xF0 | c >> 18);
        *o++ = char(0x80 | (c >> 12 & 0x3F));
        *o++ = char(0x80 | (c >> 6 & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    }
    return o;
}

// Collects the loss as a decoder meets it. The position of the first U+FFFD
// is counted from the text written so far only once, when it is met.
class LossCounter {
public:
    template <class Position> void lost(qsizetype at, qsizetype count, Position position) {
        if (loss_.bytes == 0) {
            loss_.firstByte = at;
            loss_.firstPosition = position();
        }
        loss_.bytes += count;
    }
    const DecodeLoss& loss() const { return loss_; }

private:
    DecodeLoss loss_;
};

const uchar* asciiEnd(const uchar* p, const uchar* const end) { return ascii::runEnd(p, end); }

// The length of the UTF-8 character that starts with the non-ASCII byte at
// p, or minus the length of the longest start of one that stands there (at
// least one byte): the bytes that one U+FFFD replaces.
int sequenceAt(const uchar* p, const uchar* const end) {
    const uchar b = *p;
    int follow = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        follow = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        follow = 2;
        low = b == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = b == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        follow = 3;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return -1;
    }
    for (int i = 1; i <= follow; ++i) {
        if (end - p <= i || p[i] < low || p[i] > high)
            return -i;
        low = 0x80;
        high = 0xBF;
    }
    return follow + 1;
}

} // namespace

DecodeLoss shifted(DecodeLoss loss, qsizetype offset) {
    if (!loss.lossless())
        loss.firstByte += offset;
    return loss;
}

Decoded fromUtf8(QByteArrayView bytes, qsizetype spare) {
    // A lost byte gives the three of U+FFFD; the part of the bound that is
    // never written is never touched either.
    QByteArray out = memory::freshBytes(3 * bytes.size() + spare);
    char* const begin = out.data();
    char* o = begin;
    LossCounter counter;
    const uchar* const from = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = from + bytes.size();
    const uchar* p = from;
    while (p < end) {
        if (*p < 0x80) {
            const uchar* const run = p;
            p = asciiEnd(p + 1, end);
            std::memcpy(o, run, size_t(p - run));
            o += p - run;
            continue;
        }
        const int n = sequenceAt(p, end);
        if (n > 0) {
            std::memcpy(o, p, size_t(n));
            o += n;
            p += n;
            continue;
        }
        counter.lost(p - from, -n,
                     [&] { return utf8::utf16Length(QByteArrayView(begin, o - begin)); });
        o = putUtf8(o, Replacement);
        p += -n;
    }
    out.resize(o - begin);
    return {std::move(out), counter.loss()};
}

namespace {
constexpr QByteArrayView ReplacementUtf8("\xEF\xBF\xBD");
} // namespace

KeptBytes keptUtf8(QByteArrayView bytes) {
    KeptBytes kept;
    const uchar* const from = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = from + bytes.size();
    const uchar* p = from;
    qint64 text = 0;
    while (p < end) {
        if (*p < 0x80) {
            const uchar* const run = p;
            p = asciiEnd(p + 1, end);
            text += p - run;
            continue;
        }
        const int n = sequenceAt(p, end);
        if (n > 0) {
            p += n;
            text += n;
            continue;
        }
        kept.add(text, ReplacementUtf8, bytes.sliced(p - from, -n));
        text += ReplacementUtf8.size();
        p += -n;
    }
    return kept;
}

KeptBytes keptUtf16(QByteArrayView bytes, bool bigEndian) {
    KeptBytes kept;
    const uchar* const from = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    auto unitAt = [&](qsizetype at) {
        return bigEndian ? char16_t(from[at] << 8 | from[at + 1])
                         : char16_t(from[at + 1] << 8 | from[at]);
    };
    qint64 text = 0;
    qsizetype at = 0;
    for (; at + 1 < size; at += 2) {
        const char16_t u = unitAt(at);
        if (!QChar::isSurrogate(u)) {
            text += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
            continue;
        }
        if (QChar::isHighSurrogate(u) && at + 3 < size && QChar::isLowSurrogate(unitAt(at + 2))) {
            text += 4;
            at += 2;
            continue;
        }
        kept.add(text, ReplacementUtf8, bytes.sliced(at, 2));
        text += 3;
    }
    if (at < size)
        kept.add(text, ReplacementUtf8, bytes.sliced(at, 1));
    return kept;
}

Decoded fromUtf16(QByteArrayView bytes, bool bigEndian, qsizetype spare) {
    // Two bytes give at most three, four (a pair) four, an odd byte three.
    QByteArray out = memory::freshBytes(bytes.size() / 2 * 3 + 3 + spare);
    char* const begin = out.data();
    char* o = begin;
    LossCounter counter;
    Pos units = 0;
    const uchar* const from = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    auto unitAt = [&](qsizetype at) {
        return bigEndian ? char16_t(from[at] << 8 | from[at + 1])
                         : char16_t(from[at + 1] << 8 | from[at]);
    };
    qsizetype at = 0;
    for (; at + 1 < size; at += 2) {
        const char16_t u = unitAt(at);
        if (!QChar::isSurrogate(u)) {
            o = putUtf8(o, u);
            ++units;
            continue;
        }
        if (QChar::isHighSurrogate(u) && at + 3 < size && QChar::isLowSurrogate(unitAt(at + 2))) {
            o = putUtf8(o, QChar::surrogateToUcs4(u, unitAt(at + 2)));
            units += 2;
            at += 2;
            continue;
        }
        counter.lost(at, 2, [&] { return units; });
        o = putUtf8(o, Replacement);
        ++units;
    }
    if (at < size) {
        counter.lost(at, 1, [&] { return units; });
        o = putUtf8(o, Replacement);
    }
    out.resize(o - begin);
    return {std::move(out), counter.loss()};
}

Decoded fromCp932(QByteArrayView bytes, qsizetype spare, cp932::Forms* forms, bool* otherForms) {
    Decoded d;
    if (cp932::decodeToUtf8(bytes, d.utf8, spare, forms, otherForms))
        return d;
    // The decoder says only that something was lost. CP932 has no U+FFFD of
    // its own, so each one in the text is an error; walking the bytes beside
    // the text tells how many bytes each error took, as cp932::decode reads
    // them: a lead byte alone, or with the byte after it when that is a trail
    // byte above ASCII.
    auto isLead = [](uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    auto isTrail = [](uchar b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; };
    LossCounter counter;
    const uchar* const in = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const text = reinterpret_cast<const uchar*>(d.utf8.constData());
    const qsizetype size = bytes.size();
    qsizetype t = 0;
    Pos units = 0;
    for (qsizetype at = 0; at < size; ++units) {
        const uchar b = in[at];
        if (b < 0x80) {
            ++at;
            ++t;
            continue;
        }
        const int length = utf8::sequenceLength(text[t]);
        const bool error =
            length == 3 && text[t] == 0xEF && text[t + 1] == 0xBF && text[t + 2] == 0xBD;
        t += length;
        if (!error) {
            at += isLead(b) ? 2 : 1;
            continue;
        }
        const qsizetype taken = at + 1 < size && isTrail(in[at + 1]) && in[at + 1] >= 0x80 ? 2 : 1;
        counter.lost(at, taken, [&] { return units; });
        at += taken;
    }
    d.loss = counter.loss();
    return d;
}

namespace {

struct IcuErrors {
    const char* source = nullptr;
    const UChar* chunk = nullptr; // where the current piece of text starts
    Pos unitsBefore = 0;          // code units of the text before it
    LossCounter counter;
};

void onIcuError(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t length,
                UConverterCallbackReason reason, UErrorCode* error) {
    // The converter also calls when it is reset, closed or cloned.
    if (reason > UCNV_IRREGULAR)
        return;
    auto* errors = static_cast<IcuErrors*>(const_cast<void*>(context));
    // The converter has just read the bytes in error.
    const qsizetype at = std::max<qsizetype>(0, args->source - errors->source - length);
    errors->counter.lost(at, length,
                         [&] { return errors->unitsBefore + (args->target - errors->chunk); });
    *error = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

struct ConverterClose {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

} // namespace

std::optional<Decoded> fromIcu(QByteArrayView bytes, const QString& encoding, qsizetype spare) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterClose> converter(
        ucnv_open(encoding.toLatin1().constData(), &status));
    if (U_FAILURE(status) || !converter)
        return std::nullopt;
    IcuErrors errors;
    errors.source = bytes.data();
    ucnv_setToUCallBack(converter.get(), onIcuError, &errors, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;

    // A byte gives at most one code unit of these encodings' characters, or
    // of U+FFFD, and so at most three bytes.
    QByteArray out = memory::freshBytes(3 * bytes.size() + 4 + spare);
    char* const begin = out.data();
    char* o = begin;
    // The text comes a piece at a time, so that a large file needs no UTF-16
    // copy of its whole text.
    std::vector<UChar> piece(1 << 16);
    const char* source = bytes.data();
    const char* const sourceEnd = source + bytes.size();
    qsizetype carried = 0; // a high surrogate whose other half is still to come
    while (true) {
        UChar* target = piece.data() + carried;
        errors.chunk = piece.data();
        status = U_ZERO_ERROR;
        ucnv_toUnicode(converter.get(), &target, piece.data() + piece.size(), &source, sourceEnd,
                       nullptr, true, &status);
        const bool more = status == U_BUFFER_OVERFLOW_ERROR;
        if (U_FAILURE(status) && !more)
            return std::nullopt;
        qsizetype units = target - piece.data();
        carried = more && units > 0 && QChar::isHighSurrogate(piece[units - 1]) ? 1 : 0;
        units -= carried;
        for (qsizetype i = 0; i < units; ++i) {
            const char16_t u = piece[i];
            if (QChar::isHighSurrogate(u) && i + 1 < units && QChar::isLowSurrogate(piece[i + 1])) {
                o = putUtf8(o, QChar::surrogateToUcs4(u, piece[i + 1]));
                ++i;
            } else {
                o = putUtf8(o, QChar::isSurrogate(u) ? Replacement : u);
            }
        }
        errors.unitsBefore += units;
        if (!more)
            break;
        if (carried)
            piece[0] = piece[units];
    }
    out.resize(o - begin);
    return Decoded{std::move(out), errors.counter.loss()};
}

} // namespace rilo::decoders
