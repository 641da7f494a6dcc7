/*
 * Finds a text's line-end style from its first CR or LF, and rewrites every line end (CR LF, lone
 * CR, lone LF) into one chosen style. Byte and UTF-16 texts share one template per job.
 */
#include "text/LineEnds.h"

#include <cstring>

namespace rilo {

namespace {

// `at` is the first CR or LF, or -1 when the text has none, which counts as CR LF.
template <class Char> LineEnd styleAt(const Char* s, qsizetype size, qsizetype at) {
    if (at < 0)
        return LineEnd::CrLf;
    if (s[at] == '\n')
        return LineEnd::Lf;
    // A CR at the text's end, or before anything but LF, is a lone CR.
    return at + 1 < size && s[at + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
}

template <class Char> qsizetype firstBreak(const Char* s, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i)
        if (s[i] == '\r' || s[i] == '\n')
            return i;
    return -1;
}

void appendEnd(QByteArray& out, QLatin1StringView end) {
    out.append(QByteArrayView(end.data(), end.size()));
}
void appendEnd(QString& out, QLatin1StringView end) { out.append(end); }

// Copies `text` into `out`, each line end replaced by `end`.
template <class Out, class Text> Out converted(const Text& text, QLatin1StringView end) {
    Out out;
    // Extra room for ends that grow from one character to two.
    out.reserve(text.size() + text.size() / 16);
    qsizetype from = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        out.append(text.sliced(from, i - from));
        appendEnd(out, end);
        // A CR LF is one line end, so its LF is skipped rather than replaced a second time:
        // "a\r\nb" to LF gives "a\nb".
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        from = i + 1;
    }
    out.append(text.sliced(from));
    return out;
}

} // namespace

QLatin1StringView lineEndChars(LineEnd end) {
    switch (end) {
    case LineEnd::Lf: return QLatin1StringView("\n");
    case LineEnd::Cr: return QLatin1StringView("\r");
    case LineEnd::CrLf: break;
    }
    return QLatin1StringView("\r\n");
}

QLatin1StringView lineEndName(LineEnd end) {
    switch (end) {
    case LineEnd::Lf: return QLatin1StringView("LF");
    case LineEnd::Cr: return QLatin1StringView("CR");
    case LineEnd::CrLf: break;
    }
    return QLatin1StringView("CRLF");
}

LineEnd firstLineEnd(QByteArrayView text) {
    // Two memchr passes beat a loop over the bytes on a long first line.
    const char* s = text.data();
    const auto* cr = static_cast<const char*>(std::memchr(s, '\r', std::size_t(text.size())));
    const qsizetype beforeCr = cr ? cr - s : text.size();
    const auto* lf = static_cast<const char*>(std::memchr(s, '\n', std::size_t(beforeCr)));
    // LF is only searched for before the first CR, so the earlier of the two wins: "ab\n\r" has CR
    // at 3, LF at 2, giving Lf.
    const qsizetype at = lf ? lf - s : (cr ? beforeCr : -1);
    return styleAt(s, text.size(), at);
}

LineEnd firstLineEnd(QStringView text) {
    return styleAt(text.utf16(), text.size(), firstBreak(text.utf16(), text.size()));
}

QByteArray withLineEnds(QByteArrayView text, LineEnd end) {
    return converted<QByteArray>(text, lineEndChars(end));
}

QString withLineEnds(QStringView text, LineEnd end) {
    return converted<QString>(text, lineEndChars(end));
}

} // namespace rilo
