#include "document/DocumentFile.h"

#include "platform/AtomicFile.h"
#include "text/Cp932.h"
#include "text/LargeBlocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <new>

namespace rilo {

namespace {

constexpr QStringView CrLf = u"\r\n";
constexpr QByteArrayView CrLfBytes = "\r\n";

template <class Text> bool isLoneCr(const Text& s, qsizetype at) {
    return at + 1 >= s.size() || s[at + 1] != u'\n';
}

qsizetype countLoneCrs(QByteArrayView s) {
    qsizetype count = 0;
    for (qsizetype at = s.indexOf('\r'); at >= 0; at = s.indexOf('\r', at + 1))
        count += isLoneCr(s, at) ? 1 : 0;
    return count;
}

QByteArray withLoneCrsEnded(QByteArrayView s, qsizetype loneCrs) {
    QByteArray out;
    out.reserve(s.size() + loneCrs + CrLfBytes.size());
    qsizetype from = 0;
    for (qsizetype at = s.indexOf('\r'); at >= 0; at = s.indexOf('\r', at + 1)) {
        if (!isLoneCr(s, at))
            continue;
        out.append(s.sliced(from, at + 1 - from));
        out.append('\n');
        from = at + 1;
    }
    out.append(s.sliced(from));
    return out;
}

// The whole file in a buffer with room for the final CR LF, so that a file
// kept as it is does not move once more.
std::optional<QByteArray> readWhole(QFile& file) {
    const qint64 size = file.size();
    QByteArray bytes = memory::freshBytes(size + CrLfBytes.size());
    bytes.resize(size);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n <= 0)
            break;
        got += n;
    }
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    bytes.resize(got);
    // A file that grew while it was read is read to its end.
    if (!file.atEnd())
        bytes.append(file.readAll());
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Where a position of the decoded text stands once the reader's line rule
// has put an LF after each lone CR before it.
Pos afterLineRule(QByteArrayView decoded, Pos at) {
    Pos units = 0;
    Pos added = 0;
    for (qsizetype i = 0; i < decoded.size() && units < at; ++i) {
        const uchar b = uchar(decoded[i]);
        units += utf8::utf16Units(b);
        if (b == '\r' && isLoneCr(decoded, i))
            ++added;
    }
    return at + added;
}

} // namespace

QByteArray toDocumentUtf8(QByteArray decoded) {
    // Most files have no lone CR; their text is kept and only the final line
    // end added, so a large file is not copied once more.
    const qsizetype loneCrs = countLoneCrs(decoded);
    QByteArray text = loneCrs == 0 ? std::move(decoded) : withLoneCrsEnded(decoded, loneCrs);
    if (!text.isEmpty() && !text.endsWith(CrLfBytes))
        text.append(CrLfBytes);
    return text;
}

QString toDocumentText(const QString& decoded) {
    return utf8::decode(toDocumentUtf8(decoded.toUtf8()));
}

std::optional<LoadedDocument> readDocument(const QString& path) {
    // Only regular files: a folder cannot be read, and a device or a pipe
    // might never end.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        std::optional<QByteArray> bytes = readWhole(file);
        if (!bytes)
            return std::nullopt;
        DecodedUtf8 decoded = decodeDocumentToUtf8(std::move(*bytes), CrLfBytes.size());
        DecodeLoss loss = decoded.loss;
        if (!loss.lossless())
            loss.firstPosition = afterLineRule(decoded.text, loss.firstPosition);
        return LoadedDocument{toDocumentUtf8(std::move(decoded.text)), decoded.format, loss};
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

EncodedDocument encodeDocument(QStringView text, const TextFormat& format) {
    EncodedDocument result;
    TextEncoder encoder(format);
    auto put = [&](QStringView piece, qsizetype at) {
        const qsizetype bad = encoder.append(piece);
        if (bad >= 0)
            result.firstUnrepresentable = at + bad;
        return bad < 0;
    };
    // CR LF pairs are written as they stand, so only a lone CR splits the
    // text into pieces: it becomes CR LF in place of the character after it.
    qsizetype from = 0;
    qsizetype at = text.indexOf(u'\r');
    while (at >= 0) {
        if (!isLoneCr(text, at)) {
            at = text.indexOf(u'\r', at + 2);
            continue;
        }
        if (!put(text.sliced(from, at + 1 - from), from) || !put(u"\n", at))
            return result;
        from = std::min(at + 2, text.size());
        at = text.indexOf(u'\r', from);
    }
    if (put(text.sliced(from), from) && put(CrLf, text.size()))
        result.bytes = encoder.take();
    return result;
}

namespace {

// Replaces the file at path by what `write` writes into a temporary file
// beside it; when `write` gives up, the file stays as it was.
SaveResult replaceFileWith(const QString& path, const std::function<bool(AtomicFile&)>& write) {
    if (path.isEmpty())
        return {SaveProblem::EmptyPath, {}};
    const QFileInfo info(path);
    if (info.isDir())
        return {SaveProblem::IsFolder, {}};
    if (!info.isSymLink() && !info.absoluteDir().exists())
        return {SaveProblem::MissingFolder, {}};
    AtomicFile file(path);
    if (file.open() && write(file) && file.commit())
        return {};
    // `write` may give up for a reason of its own, with no system error.
    if (!file.failed())
        return {SaveProblem::WriteFailed, {}};
    return {SaveProblem::WriteFailed, file.errorText()};
}

// How much of a held text is encoded at a time: small enough to stay in the
// cache, large enough that a piece's own cost does not count.
constexpr qsizetype EncodedPiece = 1 << 20;

} // namespace

SaveResult replaceFile(const QString& path, std::initializer_list<QByteArrayView> pieces) {
    return replaceFileWith(path, [&](AtomicFile& file) {
        for (const QByteArrayView piece : pieces)
            if (!file.write(piece))
                return false;
        return true;
    });
}

std::optional<SaveResult> saveHeldDocument(const QString& path, QByteArrayView utf8,
                                           const TextFormat& format) {
    if (countLoneCrs(utf8) != 0)
        return std::nullopt;
    if (format.encoding == encodings::Utf8)
        return replaceFile(path, {format.bom ? Utf8Bom : QByteArrayView(), utf8, CrLfBytes});
    if (format.encoding != encodings::Cp932)
        return std::nullopt;
    bool encodedAll = false;
    QByteArray encoded;
    const SaveResult result = replaceFileWith(path, [&](AtomicFile& file) {
        for (qsizetype at = 0; at < utf8.size();) {
            // Pieces end between characters.
            qsizetype end = std::min(at + EncodedPiece, utf8.size());
            while (end < utf8.size() && utf8::isContinuation(uchar(utf8[end])))
                ++end;
            encoded.resize(0);
            if (cp932::encodeFromUtf8(utf8.sliced(at, end - at), encoded, format.cp932Forms) >= 0)
                return false;
            if (!file.write(encoded))
                return false;
            at = end;
        }
        encodedAll = true;
        return file.write(CrLfBytes);
    });
    // Unless the whole text was encoded, the writer may still have a
    // character to ask about before it reports anything.
    if (!result.ok() && !encodedAll)
        return std::nullopt;
    return result;
}

} // namespace rilo
