#include "text/Detection.h"

#include "text/AsciiRun.h"

#include "text/Cp932.h"
#include "text/Decoders.h"
#include "text/Utf8.h"
#include "text/Utf8Validity.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>

namespace rilo {

namespace {

constexpr char Esc = 0x1B;

// ---- UTF-16 without a mark ------------------------------------------------

// An ASCII character is a NUL byte and its own in UTF-16: after it in
// little-endian order, before it in big-endian. When most code units are
// such, the text is UTF-16; a Japanese text with little ASCII in it is not
// recognised this way. U+3000 and U+4E00 have a NUL byte on the other side,
// so the other pattern may be present, only much rarer.
std::optional<bool> utf16BigEndianByNuls(QByteArrayView head) {
    const qsizetype units = head.size() / 2;
    if (units < 2)
        return std::nullopt;
    // Text of any other encoding has no NUL byte: no need to count them.
    if (!std::memchr(head.data(), 0, std::size_t(head.size())))
        return std::nullopt;
    qsizetype nulFirst = 0;
    qsizetype nulSecond = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const bool first = head[2 * i] == 0;
        const bool second = head[2 * i + 1] == 0;
        if (first && !second)
            ++nulFirst;
        else if (second && !first)
            ++nulSecond;
    }
    if (nulSecond * 2 > units && nulFirst * 8 <= nulSecond)
        return false;
    if (nulFirst * 2 > units && nulSecond * 8 <= nulFirst)
        return true;
    return std::nullopt;
}

// ---- ISO-2022-JP -----------------------------------------------------------

// The escapes that designate a JIS set: JIS X 0208 (1978 and 1983), JIS X
// 0212, JIS X 0201 Roman and katakana. ESC ( B, back to ASCII, says nothing.
// Only an escape followed by a character of its set counts: one that opens
// nothing (at the end of the file, or right before another escape) would be
// dropped by the decoder, so the file would not come back as it was.
bool isJisDesignation(QByteArrayView s, qsizetype at) {
    const QByteArrayView rest = s.sliced(at + 1);
    qsizetype length = 0;
    for (const QByteArrayView escape : {"$B", "$@", "$(D", "(J", "(I"})
        if (rest.startsWith(escape))
            length = escape.size();
    if (length == 0 || rest.size() <= length)
        return false;
    const uchar first = uchar(rest[length]);
    return first >= 0x21 && first <= 0x7E;
}

bool isIso2022Jp(QByteArrayView bytes, qsizetype first8Bit) {
    const qsizetype esc = bytes.indexOf(Esc);
    if (esc < 0)
        return false;
    const qsizetype end = std::min(bytes.size(), esc + DetectionWindow);
    if (first8Bit < end)
        return false;
    for (qsizetype at = esc; at >= 0 && at < end; at = bytes.indexOf(Esc, at + 1))
        if (isJisDesignation(bytes, at))
            return true;
    return false;
}

// ---- Japanese readings -----------------------------------------------------

qsizetype first8BitByte(QByteArrayView bytes) {
    const auto* const begin = reinterpret_cast<const uchar*>(bytes.data());
    return ascii::runEnd(begin, begin + bytes.size()) - begin;
}

// The bytes to weigh: the window from `from`, and on to a byte below 0x40,
// which no encoding weighed here has inside a character, so that the last
// character is whole.
QByteArrayView weighedHead(QByteArrayView bytes, qsizetype from) {
    qsizetype end = std::min(bytes.size(), from + DetectionWindow);
    const qsizetype limit = std::min(bytes.size(), end + 16);
    while (end < limit && uchar(bytes[end]) >= 0x40)
        ++end;
    return bytes.sliced(from, end - from);
}

enum Weight : qint8 {
    Misreading = -3, // private use, C1 controls: what misreadings give
    RareExtension = -1,
    Nothing = 0,
    Rare = 1,         // JIS level 2 kanji, symbols, half-width katakana
    Common = 2,       // full-width Latin and digits, other punctuation, Latin-1 letters
    Punctuation = 3,  // 、。「」 and the ideographic space
    Frequent = 4,     // katakana, JIS level 1 kanji
    MostFrequent = 6, // hiragana
};

constexpr int ErrorCost = -10;

using Weights = std::array<qint8, 0x10000>;

void weighCp932Pairs(Weights& w, std::array<bool, 0x10000>& set) {
    // In the order of the codes, so that a character that CP932 holds twice
    // weighs as its common place: the JIS rows before NEC's and IBM's.
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead <= 0xDF)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            const char pair[2] = {char(lead), char(trail)};
            const cp932::Decoded d = cp932::decode(QByteArrayView(pair, 2));
            if (!d.clean || d.text.size() != 1)
                continue;
            const char16_t u = d.text[0].unicode();
            if (set[u])
                continue;
            const int code = lead << 8 | trail;
            Weight weight = Nothing;
            const bool greekCyrillicOrBoxes =
                (u >= 0x0391 && u <= 0x0451) || (u >= 0x2500 && u <= 0x254B);
            if (code <= 0x84FC)
                weight = greekCyrillicOrBoxes ? Nothing : Rare;
            else if (code >= 0x889F && code <= 0x9872)
                weight = Frequent;
            else if (code >= 0x989F && code <= 0xEAA4)
                weight = Rare;
            else if (code >= 0xED40)
                weight = code >= 0xF040 && code <= 0xF9FC ? Misreading : RareExtension;
            w[u] = weight;
            set[u] = true;
        }
    }
}

std::unique_ptr<Weights> buildWeights() {
    auto w = std::make_unique<Weights>();
    std::array<bool, 0x10000> set{};
    auto range = [&](char16_t from, char16_t to, Weight weight) {
        for (char32_t u = from; u <= to; ++u) {
            (*w)[u] = weight;
            set[u] = true;
        }
    };
    range(0x3041, 0x3096, MostFrequent);
    range(0x309D, 0x309E, MostFrequent);
    range(0x30A1, 0x30FA, Frequent);
    range(0x30FC, 0x30FE, Frequent);
    range(0x3000, 0x3003, Punctuation);
    range(0x3005, 0x3006, Frequent); // 々 〆
    range(0x3008, 0x3011, Punctuation);
    range(0x301C, 0x301C, Punctuation);
    range(0x30FB, 0x30FB, Punctuation);
    range(0xFF01, 0xFF5E, Common);
    range(0xFF61, 0xFF9F, Rare);
    range(0x00C0, 0x00FF, Common);
    range(0x00D7, 0x00D7, Nothing);
    range(0x00F7, 0x00F7, Nothing);
    range(0x0080, 0x009F, Misreading);
    range(0xE000, 0xF8FF, Misreading);
    weighCp932Pairs(*w, set);
    return w;
}

const Weights& weights() {
    static const std::unique_ptr<Weights> w = buildWeights();
    return *w;
}

struct Reading {
    QString encoding;
    int score;
};

int scoreOf(const QByteArray& utf8) {
    const QString text = utf8::decode(utf8);
    return japaneseScore(text, text.count(QChar(0xFFFD)));
}

QString bestReading(QByteArrayView head, const QString& unclear) {
    const decoders::Decoded asUtf8 = decoders::fromUtf8(head);
    // Valid but for a few stray bytes: other encodings give a long run of
    // valid UTF-8 sequences only by chance, and the head has about a
    // thousand characters.
    qsizetype nonAscii = 0;
    for (const char c : head)
        nonAscii += uchar(c) >= 0x80 ? 1 : 0;
    const qsizetype lost = asUtf8.loss.bytes;
    if (lost * 32 <= nonAscii - lost)
        return encodings::Utf8;

    // EUC-JP puts its single shift before each half-width katakana; CP932
    // reads the pair as a kanji of one row. Such kana weigh as kana, or a
    // line of them would be read as a line of common kanji.
    qsizetype singleShifts = 0;
    for (qsizetype at = 0; at + 1 < head.size(); ++at)
        singleShifts +=
            uchar(head[at]) == 0x8E && uchar(head[at + 1]) >= 0xA1 && uchar(head[at + 1]) <= 0xDF;
    const int shiftedKana = int(std::min<qsizetype>(singleShifts, DetectionWindow));
    const Reading readings[] = {
        {encodings::Cp932, scoreOf(decoders::fromCp932(head).utf8)},
        {encodings::EucJp, scoreOf(decoders::fromIcu(head, encodings::EucJp)->utf8) +
                               shiftedKana * (MostFrequent - Rare)},
        {encodings::Utf8, scoreOf(asUtf8.utf8)},
    };
    const Reading* best = &readings[0];
    const Reading* second = &readings[1];
    for (const Reading& r : readings) {
        if (r.score > best->score) {
            second = best;
            best = &r;
        } else if (&r != best && r.score > second->score) {
            second = &r;
        }
    }
    // A small lead is no evidence: a short text of half-width katakana is
    // kanji in EUC-JP, for one.
    const int margin = std::max(8, best->score / 8);
    if (best->score > 0 && best->score - second->score >= margin)
        return best->encoding;
    return unclear;
}

} // namespace

bool looksLikeIso2022Jp(QByteArrayView bytes) { return isIso2022Jp(bytes, first8BitByte(bytes)); }

int japaneseScore(QStringView text, qsizetype errors) {
    const Weights& w = weights();
    qint64 score = qint64(errors) * ErrorCost;
    for (const QChar c : text)
        score += w[c.unicode()];
    return int(std::clamp<qint64>(score, INT_MIN / 2, INT_MAX / 2));
}

TextFormat guessFormat(QByteArrayView bytes, const QString& unclear, bool* validUtf8) {
    if (validUtf8)
        *validUtf8 = false;
    if (const auto bigEndian =
            utf16BigEndianByNuls(bytes.first(std::min(bytes.size(), DetectionWindow))))
        return {*bigEndian ? encodings::Utf16Be : encodings::Utf16Le, false};
    const qsizetype first8Bit = first8BitByte(bytes);
    if (isIso2022Jp(bytes, first8Bit))
        return {encodings::Iso2022Jp, false};
    if (utf8::isValid(bytes)) {
        if (validUtf8)
            *validUtf8 = true;
        return {encodings::Utf8, false};
    }
    return {bestReading(weighedHead(bytes, first8Bit), unclear), false};
}

} // namespace rilo
