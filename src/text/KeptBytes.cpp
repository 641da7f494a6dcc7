/*
 * Finds and stores the bytes of a file that its text, written back in the same format, would not
 * reproduce. KeptBytes holds runs, each a range of the text with its original bytes and a copy of
 * its UTF-8, in two shared buffers; a run that starts where the last one ended joins it.
 * keptBytesOf hands UTF-8, UTF-16 and CP932 to their own helpers and, for the rest, first encodes
 * the whole text once. Only when that does not give the body back does it walk the body a
 * character at a time with ICU beside the decoded text: for stateless encodings each character's
 * bytes are compared with the writer's form of it, and for ISO-2022-JP an Encoder is driven along
 * so that escapes count too. Either walk yields no runs at all once it loses step with the text.
 */
#include "text/KeptBytes.h"

#include "text/AsciiRun.h"
#include "text/Cp932.h"
#include "text/Decoders.h"
#include "text/Encoding.h"
#include "text/Iso2022Jp.h"
#include "text/Utf8.h"

#include <QHash>
#include <QStringEncoder>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>

namespace rilo {

QByteArrayView KeptBytes::bytes(qsizetype i) const {
    const Run& r = run(i);
    return QByteArrayView(bytes_).sliced(r.bytesFrom, r.bytesTo - r.bytesFrom);
}

QByteArrayView KeptBytes::text(qsizetype i) const {
    const Run& r = run(i);
    // texts_ holds each run's UTF-8 from textAt on, as long as its text range.
    return QByteArrayView(texts_).sliced(r.textAt, r.textTo - r.textFrom);
}

void KeptBytes::add(qint64 textFrom, QByteArrayView text, QByteArrayView bytes, quint8 setBefore,
                    quint8 setAfter) {
    // The merged run keeps its first setBefore and takes the new setAfter.
    if (!runs_.empty() && runs_.back().textTo == textFrom) {
        Run& last = runs_.back();
        last.textTo += text.size();
        last.bytesTo += bytes.size();
        last.setAfter = setAfter;
    } else {
        runs_.push_back({textFrom, textFrom + text.size(), bytes_.size(),
                         bytes_.size() + bytes.size(), texts_.size(), setBefore, setAfter});
    }
    bytes_.append(bytes);
    texts_.append(text);
}

// Bytes with no text of their own, such as trailing escapes, go onto the last run, so a run must
// already exist.
void KeptBytes::extendLast(QByteArrayView bytes, quint8 setAfter) {
    runs_.back().bytesTo += bytes.size();
    runs_.back().setAfter = setAfter;
    bytes_.append(bytes);
}

// Capacities are counted, not sizes, since reserved memory is held as well.
qsizetype KeptBytes::memoryUse() const {
    return qsizetype(runs_.capacity() * sizeof(Run)) + bytes_.capacity() + texts_.capacity();
}

// Runs are matched by text range, bytes and text; setBefore and setAfter are not compared.
bool KeptBytes::operator==(const KeptBytes& other) const {
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i)
        if (run(i).textFrom != other.run(i).textFrom || run(i).textTo != other.run(i).textTo ||
            bytes(i) != other.bytes(i) || text(i) != other.text(i))
            return false;
    return true;
}

namespace {

// The form that the format's writer gives each character, where it writes
// characters one after the other with no state between them.
class StatelessForms {
public:
    explicit StatelessForms(const QString& encoding) : name_(encoding.toLatin1()) {}
    // Empty when the encoding cannot hold the character.
    QByteArrayView of(char32_t c) {
        auto known = forms_.constFind(c);
        if (known == forms_.cend()) {
            // A fresh stateless encoder per character carries no state from one to the next; an
            // error caches an empty array.
            QStringEncoder encoder(name_.constData(), QStringEncoder::Flag::Stateless);
            const QByteArray bytes = encoder.encode(QString::fromUcs4(&c, 1));
            known = forms_.insert(c, encoder.hasError() ? QByteArray() : bytes);
        }
        return *known;
    }

private:
    QByteArray name_;
    QHash<char32_t, QByteArray> forms_;
};

void onToUnicodeError(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                      UConverterCallbackReason reason, UErrorCode* error) {
    // Only unassigned, illegal and irregular input is replaced, each case by one U+FFFD; reset,
    // close and clone calls pass through untouched.
    if (reason > UCNV_IRREGULAR)
        return;
    *error = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

struct ConverterClose {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

Converter openReader(const QString& encoding) {
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(encoding.toLatin1().constData(), &status));
    // Null when ICU has no converter by that name or the callback cannot be set.
    if (U_FAILURE(status) || !c)
        return nullptr;
    ucnv_setToUCallBack(c.get(), onToUnicodeError, nullptr, nullptr, nullptr, &status);
    return U_FAILURE(status) ? nullptr : std::move(c);
}

// Reads the character that the text holds at offset `at` (valid UTF-8).
char32_t codePointAt(QByteArrayView text, qsizetype at) {
    const uchar b = uchar(text[at]);
    const int n = utf8::sequenceLength(b);
    // The lead byte gives the length and its payload bits and each continuation byte adds six,
    // e.g. C3 A9: 0x03, then 0x03 << 6 | 0x29 = 0xE9.
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (int i = 1; i < n; ++i)
        c = c << 6 | (uchar(text[at + i]) & 0x3F);
    return c;
}

// Walks the bytes a character at a time as ICU reads them, beside the text
// the decoder gave; false when the two part.
template <class Unit>
bool walkCharacters(QByteArrayView body, QByteArrayView text, const QString& encoding,
                    bool asciiCompatible, Unit&& unit) {
    Converter reader = openReader(encoding);
    if (!reader)
        return false;
    const char* const begin = body.data();
    const char* const end = begin + body.size();
    const char* p = begin;
    qsizetype t = 0;
    while (p < end) {
        // In an ASCII-compatible encoding a run of bytes below 0x80 is compared with the text as
        // it is and calls no unit, so ASCII is never kept.
        if (asciiCompatible && uchar(*p) < 0x80) {
            const char* const run = reinterpret_cast<const char*>(ascii::runEnd(
                reinterpret_cast<const uchar*>(p), reinterpret_cast<const uchar*>(end)));
            const qsizetype n = run - p;
            if (t + n > text.size() || QByteArrayView(p, n) != text.sliced(t, n))
                return false;
            p = run;
            t += n;
            continue;
        }
        const char* const from = p;
        UErrorCode status = U_ZERO_ERROR;
        // ICU also consumes any shifts or escapes before the character, so the unit's bytes
        // include them.
        const UChar32 c = ucnv_getNextUChar(reader.get(), &p, end, &status);
        if (status == U_INDEX_OUTOFBOUNDS_ERROR) {
            // Only shifts or escapes were left.
            if (!unit(QByteArrayView(from, p - from), t, QByteArrayView()))
                return false;
            break;
        }
        if (U_FAILURE(status) || p == from || t >= text.size())
            return false;
        // A lone surrogate from ICU is compared as U+FFFD, since valid UTF-8 text holds no
        // surrogate.
        const char32_t got = QChar::isSurrogate(char32_t(c)) ? 0xFFFD : char32_t(c);
        if (codePointAt(text, t) != got)
            return false;
        const qsizetype n = utf8::sequenceLength(uchar(text[t]));
        if (!unit(QByteArrayView(from, p - from), t, text.sliced(t, n)))
            return false;
        t += n;
    }
    // Text left over after the bytes end also parts the two.
    return t == text.size();
}

KeptBytes statelessKept(QByteArrayView body, QByteArrayView text, const QString& encoding) {
    KeptBytes kept;
    StatelessForms forms(encoding);
    const bool whole = walkCharacters(body, text, encoding, true,
                                      [&](QByteArrayView bytes, qsizetype at, QByteArrayView c) {
                                          // Bytes after the last character have no text to carry
                                          // them, so the walk fails and nothing is kept.
                                          if (c.isEmpty())
                                              return false;
                                          // A character is kept only when the file's bytes differ
                                          // from the writer's form of it; neighbouring ones merge
                                          // into one run.
                                          if (forms.of(codePointAt(c, 0)) != bytes)
                                              kept.add(at, c, bytes);
                                          return true;
                                      });
    return whole ? kept : KeptBytes();
}

KeptBytes iso2022JpKept(QByteArrayView body, QByteArrayView text, const TextFormat& format) {
    using iso2022jp::Set;
    KeptBytes kept;
    iso2022jp::Encoder writer(format.iso2022JpForms);
    Set set = Set::Ascii; // where the file is
    QByteArray written;
    // The last character, which the escapes after it join when they are
    // not the ones the writer ends with.
    qsizetype lastAt = -1;
    QByteArrayView lastText;
    QByteArrayView lastBytes;
    Set lastBefore = Set::Ascii;
    bool lastKept = false;
    const bool whole = walkCharacters(
        body, text, encodings::Iso2022Jp, false,
        [&](QByteArrayView bytes, qsizetype at, QByteArrayView c) {
            // `before` is the file's set ahead of this unit's bytes and `set` the one after them.
            const Set before = set;
            set = iso2022jp::setAfter(set, bytes);
            // `written` is cleared each step and holds only the writer's bytes for this unit.
            written.resize(0);
            if (c.isEmpty()) {
                // Trailing escapes with no character are fine when they are exactly what finish
                // would write.
                writer.finish(written);
                if (written == bytes)
                    return true;
                // Escapes with no character before them have nothing to join, so the walk fails.
                if (lastAt < 0)
                    return false;
                if (lastKept) {
                    kept.extendLast(bytes, quint8(set));
                } else {
                    // The last character becomes a run of its own bytes plus the trailing escapes,
                    // so both are given back together.
                    const QByteArray both = lastBytes.toByteArray() + bytes.toByteArray();
                    kept.add(lastAt, lastText, both, quint8(lastBefore), quint8(set));
                }
                return true;
            }
            lastAt = at;
            lastText = c;
            lastBytes = bytes;
            lastBefore = before;
            // A character passes only when the writer can hold it and gives exactly the file's
            // bytes, escapes included; a failed append leaves the writer's set unchanged.
            lastKept = !(writer.append(utf8::decode(c), written) < 0 && written == bytes);
            if (lastKept) {
                kept.add(at, c, bytes, quint8(before), quint8(set));
                // With empty bytes this only sets the writer to the file's set after the
                // character; any escape it emits into `written` is cleared at the next step.
                writer.appendKept({}, before, set, written);
            }
            return true;
        });
    return whole ? kept : KeptBytes();
}

} // namespace

KeptBytes keptBytesOf(QByteArrayView body, QByteArrayView text, const TextFormat& format) {
    const QString& encoding = format.encoding;
    if (encoding == encodings::Utf8)
        return decoders::keptUtf8(body);
    if (encoding == encodings::Utf16Le || encoding == encodings::Utf16Be)
        return decoders::keptUtf16(body, encoding == encodings::Utf16Be);
    if (encoding == encodings::Cp932)
        return cp932::kept(body, format.cp932Forms);
    // Most files come back whole: one encode tells.
    TextEncoder encoder(format);
    // An empty KeptBytes means the text writes back as the body.
    if (encoder.append(utf8::decode(text)) < 0 && encoder.take() == body)
        return {};
    // ISO-2022-JP needs the writer's state between characters; every other encoding here is
    // compared character by character.
    if (encoding == encodings::Iso2022Jp)
        return iso2022JpKept(body, text, format);
    return statelessKept(body, text, encoding);
}

} // namespace rilo
