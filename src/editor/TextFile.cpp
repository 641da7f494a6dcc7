#include "editor/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <new>

namespace rilo {

namespace {

constexpr QStringView CrLf = u"\r\n";

bool isLoneCr(QStringView s, qsizetype at) { return at + 1 >= s.size() || s[at + 1] != u'\n'; }

qsizetype countLoneCrs(QStringView s) {
    qsizetype count = 0;
    for (qsizetype at = s.indexOf(u'\r'); at >= 0; at = s.indexOf(u'\r', at + 1))
        count += isLoneCr(s, at) ? 1 : 0;
    return count;
}

QString withLoneCrsEnded(QStringView s, qsizetype loneCrs) {
    QString out;
    out.reserve(s.size() + loneCrs + CrLf.size());
    qsizetype from = 0;
    for (qsizetype at = s.indexOf(u'\r'); at >= 0; at = s.indexOf(u'\r', at + 1)) {
        if (!isLoneCr(s, at))
            continue;
        out.append(s.sliced(from, at + 1 - from));
        out.append(u'\n');
        from = at + 1;
    }
    out.append(s.sliced(from));
    return out;
}

} // namespace

QString toDocumentText(QString decoded) {
    // Most files have no lone CR; their text is kept and only the final line
    // end added, so a large file is not copied once more.
    const qsizetype loneCrs = countLoneCrs(decoded);
    QString text = loneCrs == 0 ? std::move(decoded) : withLoneCrsEnded(decoded, loneCrs);
    if (!text.isEmpty() && !text.endsWith(CrLf))
        text.append(CrLf);
    return text;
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
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return std::nullopt;
        DecodedText decoded = decodeDocument(bytes, CrLf.size());
        bytes = QByteArray();
        return LoadedDocument{toDocumentText(std::move(decoded.text)), decoded.format};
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

SaveResult replaceFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty())
        return {SaveProblem::EmptyPath, {}};
    const QFileInfo info(path);
    if (info.isDir())
        return {SaveProblem::IsFolder, {}};
    if (!info.isSymLink() && !info.absoluteDir().exists())
        return {SaveProblem::MissingFolder, {}};
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    const QString message = file.errorString();
    file.cancelWriting();
    return {SaveProblem::WriteFailed, message};
}

} // namespace rilo
