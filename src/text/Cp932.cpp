#include "text/Cp932.h"

#include "text/AsciiRun.h"

#include "text/LargeBlocks.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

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

// A byte pair of a character that CP932 holds in more than one form.
struct Twin {
    quint16 code; // lead << 8 | trail
    char16_t character;
};

struct Tables {
    // By lead byte << 8 | trail byte; 0 where the pair is no character, and
    // also for the forms of twins that Windows does not prefer, so that the
    // reader meets those off its common path.
    std::array<char16_t, 0x10000> toUnicode{};
    // By UTF-16 code unit above ASCII: the byte, or the byte pair as
    // lead << 8 | trail, that Windows writes; 0 where CP932 has no such
    // character.
    std::array<quint16, 0x10000> fromUnicode{};
    // Every form of every twin, by character, then by code.
    std::vector<Twin> twins;
    // By code: 1 + the pair's index in twins; 0 for a pair that is no twin.
    std::array<quint16, 0x10000> twinIndex{};
    // By UTF-16 code unit: whether CP932 holds it in more than one form.
    std::bitset<0x10000> twinCharacters;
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

void findTwins(Tables& t) {
    std::vector<Twin> pairs;
    for (int code = 0x8140; code <= 0xFCFC; ++code)
        if (const char16_t u = t.toUnicode[code])
            pairs.push_back({quint16(code), u});
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Twin& a, const Twin& b) { return a.character < b.character; });
    for (auto from = pairs.begin(); from != pairs.end();) {
        const auto to = std::find_if(from, pairs.end(),
                                     [&](const Twin& p) { return p.character != from->character; });
        if (to - from > 1)
            t.twins.insert(t.twins.end(), from, to);
        from = to;
    }
    for (size_t i = 0; i < t.twins.size(); ++i) {
        const Twin& twin = t.twins[i];
        t.twinIndex[twin.code] = quint16(i + 1);
        t.twinCharacters.set(twin.character);
        if (t.fromUnicode[twin.character] != twin.code)
            t.toUnicode[twin.code] = 0;
    }
}

std::unique_ptr<Tables> buildTables() {
    auto t = std::make_unique<Tables>();
    readPairs(*t);
    readPreferredPairs(*t);
    for (int b = 0x80; b <= 0xFF; ++b)
        if (const char16_t u = singleByte(uchar(b)))
            t->fromUnicode[u] = quint16(b);
    findTwins(*t);
    return t;
}

const Tables& tables() {
    static const std::unique_ptr<Tables> t = buildTables();
    return *t;
}

const uchar* asciiEnd(const uchar* p, const uchar* const end) { return ascii::runEnd(p, end); }

// What a reading has found so far: errors, and how often and how early each
// form of each twin came, once the forms are being counted.
class Reading {
public:
    bool clean = true;

    void startCounting(const Tables& t) { seen_.resize(t.twins.size()); }
    void count(quint16 twin) {
        Seen& s = seen_[twin];
        if (s.count++ == 0)
            s.first = ++order_;
    }

    // Each character in the form the file used most, the earlier one of
    // equally used forms: of a file that mixes the forms of a character,
    // the fewest bytes change when it is written back.
    Forms forms(const Tables& t) const {
        std::vector<Forms::Choice> choices;
        for (size_t from = 0; from < seen_.size();) {
            const char16_t u = t.twins[from].character;
            size_t best = from;
            size_t to = from + 1;
            for (; to < seen_.size() && t.twins[to].character == u; ++to)
                if (seen_[to].count > seen_[best].count ||
                    (seen_[to].count == seen_[best].count && seen_[to].first < seen_[best].first))
                    best = to;
            if (seen_[best].count > 0 && t.twins[best].code != t.fromUnicode[u])
                choices.push_back({u, t.twins[best].code});
            from = to;
        }
        return Forms(std::move(choices));
    }

private:
    struct Seen {
        qsizetype count = 0;
        qsizetype first = 0;
    };
    std::vector<Seen> seen_; // by index in the twins; empty until counting
    qsizetype order_ = 0;
};

// The one reading of CP932's structure and errors, whatever the output.
// The sink takes each run of ASCII bytes, which stand for themselves, with
// ascii(from, to), and every other character as its single UTF-16 code unit,
// always 0x80 or above and never a surrogate, with unit(u).
//
// Without Counting it reads up to the first twin in a form Windows does not
// prefer and returns where that starts (or end): until then every form was
// the preferred one and nothing need be noted. With Counting it reads to the
// end and counts every form of every twin.
template <bool Counting, typename Sink>
const uchar* decodeRun(const uchar* p, const uchar* const end, Sink& sink, Reading& reading) {
    const Tables& t = tables();
    while (p < end) {
        if (*p < 0x80) {
            const uchar* const run = p;
            p = asciiEnd(p + 1, end);
            sink.ascii(run, p);
            continue;
        }
        const uchar b = *p++;
        char16_t u = 0;
        if (!isLead(b)) {
            u = singleByte(b);
        } else if (p < end && isTrail(*p)) {
            const int code = b << 8 | *p;
            u = t.toUnicode[code];
            if (u == 0) {
                if (const quint16 twin = t.twinIndex[code]) {
                    if constexpr (!Counting)
                        return p - 1;
                    u = t.twins[twin - 1].character;
                    reading.count(twin - 1);
                }
            } else if constexpr (Counting) {
                if (t.twinCharacters[u])
                    reading.count(t.twinIndex[code] - 1);
            }
            // An unassigned pair is one error, but an ASCII trail byte starts
            // the next character, as in browsers; so does any byte that can
            // never follow a lead byte.
            if (u != 0 || *p >= 0x80)
                ++p;
        }
        if (u == 0) {
            reading.clean = false;
            u = Replacement;
        }
        sink.unit(u);
    }
    return p;
}

struct NoSink {
    void ascii(const uchar*, const uchar*) {}
    void unit(char16_t) {}
};

// Reads all of bytes into the sink; returns whether every byte formed a
// character, and sets forms when given.
template <typename Sink>
bool decodeWith(QByteArrayView bytes, Sink& sink, Forms* forms, bool* otherForms = nullptr) {
    const Tables& t = tables();
    Reading reading;
    const uchar* const begin = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = begin + bytes.size();
    const uchar* const stop = decodeRun<false>(begin, end, sink, reading);
    if (stop < end) {
        // The bytes before hold only preferred forms, which are now counted
        // too; no character stands across stop.
        reading.startCounting(t);
        NoSink none;
        decodeRun<true>(begin, stop, none, reading);
        decodeRun<true>(stop, end, sink, reading);
    }
    if (forms)
        *forms = reading.forms(t);
    if (otherForms)
        *otherForms = stop < end;
    return reading.clean;
}

struct Utf16Sink {
    char16_t* o;
    void ascii(const uchar* from, const uchar* const to) {
        while (from < to)
            *o++ = *from++;
    }
    void unit(char16_t u) { *o++ = u; }
};

struct Utf8Sink {
    char* o;
    void ascii(const uchar* from, const uchar* to) {
        std::memcpy(o, from, size_t(to - from));
        o += to - from;
    }
    void unit(char16_t u) {
        if (u < 0x800) {
            *o++ = char(0xC0 | u >> 6);
        } else {
            *o++ = char(0xE0 | u >> 12);
            *o++ = char(0x80 | (u >> 6 & 0x3F));
        }
        *o++ = char(0x80 | (u & 0x3F));
    }
};

// By UTF-16 code unit above ASCII: the byte, or the pair as lead << 8 |
// trail, that a document with these forms writes it in; 0 where CP932 has no
// such character.
const quint16* codesFor(const Forms& forms) {
    return forms.isEmpty() ? tables().fromUnicode.data() : forms.codes();
}

char* put(char* o, quint16 code) {
    if (code > 0xFF)
        *o++ = char(code >> 8);
    *o++ = char(code & 0xFF);
    return o;
}

bool isContinuation(uchar b) { return (b & 0xC0) == 0x80; }

// The code point of the UTF-8 sequence starting with the non-ASCII byte at
// p, moving p past it. 0 for an invalid sequence and for a character beyond
// the BMP: CP932 holds none of those, so both only need their position.
char16_t readUtf8(const uchar*& p, const uchar* const end) {
    const uchar b = *p;
    const qsizetype left = end - p;
    if (b >= 0xC2 && b <= 0xDF) {
        if (left < 2 || !isContinuation(p[1]))
            return 0;
        const char16_t u = char16_t((b & 0x1F) << 6 | (p[1] & 0x3F));
        p += 2;
        return u;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 3 || !isContinuation(p[1]) || !isContinuation(p[2]))
            return 0;
        const char16_t u = char16_t((b & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
        // Overlong forms and surrogates are not characters.
        if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))
            return 0;
        p += 3;
        return u;
    }
    return 0;
}

} // namespace

Decoded decode(QByteArrayView bytes, qsizetype spare) {
    Decoded result;
    // Every byte gives at most one code unit.
    result.text = QString(bytes.size() + spare, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(result.text.data());
    Utf16Sink sink{begin};
    result.clean = decodeWith(bytes, sink, &result.forms);
    result.text.resize(sink.o - begin);
    return result;
}

bool decodeToUtf8(QByteArrayView bytes, QByteArray& out, qsizetype spare, Forms* forms,
                  bool* otherForms) {
    // Every byte gives at most three: a pair or a single byte is one
    // character below U+10000. For a large text the part of this bound that
    // is never written to is never touched either, so it costs address space
    // rather than memory.
    // Built apart from out, which may hold the bytes being read.
    QByteArray utf8 = memory::freshBytes(3 * bytes.size() + spare);
    char* const begin = utf8.data();
    Utf8Sink sink{begin};
    const bool clean = decodeWith(bytes, sink, forms, otherForms);
    utf8.resize(sink.o - begin);
    out = std::move(utf8);
    return clean;
}

// Walks the bytes as decodeRun reads them, beside the text it gives.
KeptBytes kept(QByteArrayView bytes, const Forms& forms) {
    const Tables& t = tables();
    const quint16* const codes = codesFor(forms);
    KeptBytes result;
    const uchar* const begin = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = begin + bytes.size();
    const uchar* p = begin;
    qint64 text = 0;
    char utf8[3];
    while (p < end) {
        if (*p < 0x80) {
            const uchar* const run = p;
            p = asciiEnd(p + 1, end);
            text += p - run;
            continue;
        }
        const uchar* const from = p;
        const uchar b = *p++;
        char16_t u = 0;
        if (!isLead(b)) {
            u = singleByte(b);
        } else if (p < end && isTrail(*p)) {
            const int code = b << 8 | *p;
            u = t.toUnicode[code];
            if (u == 0)
                if (const quint16 twin = t.twinIndex[code])
                    u = t.twins[twin - 1].character;
            if (u != 0 || *p >= 0x80)
                ++p;
        }
        const quint16 written = u == 0 ? 0 : codes[u];
        if (u == 0)
            u = Replacement;
        Utf8Sink sink{utf8};
        sink.unit(u);
        const qsizetype units = sink.o - utf8;
        const QByteArrayView original(reinterpret_cast<const char*>(from), p - from);
        char again[2];
        const QByteArrayView back(again, written == 0 ? 0 : put(again, written) - again);
        if (back != original)
            result.add(text, QByteArrayView(utf8, units), original);
        text += units;
    }
    return result;
}

struct Forms::Data {
    std::vector<Choice> choices;
    std::array<quint16, 0x10000> codes;
};

Forms::Forms(std::vector<Choice> choices) {
    if (choices.empty())
        return;
    auto data = std::make_shared<Data>();
    data->codes = tables().fromUnicode;
    for (const Choice& c : choices)
        data->codes[c.character] = c.code;
    data->choices = std::move(choices);
    data_ = std::move(data);
}

const quint16* Forms::codes() const { return data_ ? data_->codes.data() : nullptr; }

bool Forms::operator==(const Forms& other) const {
    if (data_ == other.data_)
        return true;
    return data_ && other.data_ && data_->choices == other.data_->choices;
}

qsizetype encode(QStringView text, QByteArray& out, const Forms& forms) {
    const quint16* const codes = codesFor(forms);
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            ++size;
            continue;
        }
        const quint16 code = codes[u];
        if (code == 0)
            return i;
        size += code > 0xFF ? 2 : 1;
    }
    const qsizetype start = out.size();
    out.resize(start + size);
    char* o = out.data() + start;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            *o++ = char(u);
        else
            o = put(o, codes[u]);
    }
    return -1;
}

qsizetype encodeFromUtf8(QByteArrayView utf8, QByteArray& out, const Forms& forms) {
    const quint16* const codes = codesFor(forms);
    const qsizetype start = out.size();
    // No character takes more bytes in CP932 than in UTF-8, so one pass
    // writes into room for all of them.
    out.resize(start + utf8.size());
    char* o = out.data() + start;
    const uchar* const begin = reinterpret_cast<const uchar*>(utf8.data());
    const uchar* const end = begin + utf8.size();
    const uchar* p = begin;
    while (p < end) {
        if (*p < 0x80) {
            const uchar* const run = p;
            p = asciiEnd(p + 1, end);
            std::memcpy(o, run, size_t(p - run));
            o += p - run;
            continue;
        }
        const uchar* const at = p;
        const char16_t u = readUtf8(p, end);
        const quint16 code = u ? codes[u] : 0;
        if (code == 0) {
            out.resize(start);
            return at - begin;
        }
        o = put(o, code);
    }
    out.resize(o - out.constData());
    return -1;
}

} // namespace rilo::cp932
