#include "document/DocumentFile.h"

#include "platform/AtomicFile.h"
#include "text/Cp932.h"
#include "text/LargeBlocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <dirent.h>
#include <map>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <thread>

namespace rilo {

namespace {

std::optional<QByteArray> readWhole(QFile& file) {
    const qint64 size = file.size();
    QByteArray bytes = memory::freshBytes(size);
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

} // namespace

std::optional<QByteArray> readFileBytes(const QString& path) {
    // Only regular files: a folder cannot be read, and a device or a pipe
    // might never end.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestDocumentFile)
        return std::nullopt;
    try {
        return readWhole(file);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<LoadedDocument> decodeFileBytes(QByteArray bytes,
                                              const std::optional<TextFormat>& in) {
    try {
        std::optional<DecodedUtf8> decoded;
        if (in) {
            // A mark the file starts with is the file's, chosen or not.
            TextFormat format = *in;
            const QByteArrayView mark = byteOrderMark(format.encoding);
            format.bom = format.bom || (!mark.isEmpty() && bytes.startsWith(mark));
            decoded = decodeInFormat(std::move(bytes), format);
        } else {
            decoded = decodeDocumentToUtf8(std::move(bytes));
        }
        if (!decoded)
            return std::nullopt;
        decoded->format.lineEnd = firstLineEnd(decoded->text);
        return LoadedDocument{std::move(decoded->text), decoded->format, decoded->loss,
                              std::move(decoded->kept)};
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<LoadedDocument> readDocument(const QString& path,
                                           const std::optional<TextFormat>& in) {
    std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return decodeFileBytes(std::move(*bytes), in);
}

namespace {

// Whether the folder holds an entry whose name decodes to `name` from other
// bytes than `name` encodes to.
bool holdsUndecodableName(const QByteArray& folder, const QString& name) {
    DIR* dir = ::opendir(folder.isEmpty() ? "/" : folder.constData());
    if (!dir)
        return false;
    const QByteArray encoded = QFile::encodeName(name);
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes != encoded && QFile::decodeName(bytes) == name) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

bool namesUndecodableFile(const QString& path) {
    if (!path.contains(QChar::ReplacementCharacter))
        return false;
    struct stat st {};
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (::lstat(QFile::encodeName(absolute).constData(), &st) == 0)
        return false;
    // The first part of the path that names nothing is the one to look for.
    QByteArray folder;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        const QByteArray next = folder + '/' + QFile::encodeName(part);
        if (::lstat(next.constData(), &st) != 0)
            return part.contains(QChar::ReplacementCharacter) && holdsUndecodableName(folder, part);
        folder = next;
    }
    return false;
}

EncodedDocument encodeDocument(QStringView text, const TextFormat& format) {
    EncodedDocument result;
    TextEncoder encoder(format);
    const qsizetype bad = encoder.append(text);
    if (bad >= 0)
        result.firstUnrepresentable = bad;
    else
        result.bytes = encoder.take();
    return result;
}

EncodedDocument encodeDocument(QByteArrayView utf8, const TextFormat& format,
                               const std::vector<KeptPiece>& kept) {
    EncodedDocument result;
    TextEncoder encoder(format);
    Pos units = 0; // code units of the text encoded so far
    qint64 at = 0;
    auto encodeUpTo = [&](qint64 end) {
        const QString piece = utf8::decode(utf8.sliced(at, end - at));
        const qsizetype bad = encoder.append(piece);
        if (bad >= 0) {
            result.firstUnrepresentable = units + bad;
            return false;
        }
        units += piece.size();
        at = end;
        return true;
    };
    for (const KeptPiece& k : kept) {
        if (!encodeUpTo(k.from))
            return result;
        encoder.appendKept(k.bytes, k.setBefore, k.setAfter);
        units += utf8::utf16Length(utf8.sliced(k.from, k.to - k.from));
        at = k.to;
    }
    if (!encodeUpTo(utf8.size()))
        return result;
    result.bytes = encoder.take();
    return result;
}

namespace {

// Why no file can be written at path, before any writing.
std::optional<SaveResult> pathProblem(const QString& path) {
    if (path.isEmpty())
        return SaveResult{SaveProblem::EmptyPath, {}, {}};
    const QFileInfo info(path);
    if (info.isDir())
        return SaveResult{SaveProblem::IsFolder, {}, {}};
    if (namesUndecodableFile(path))
        return SaveResult{SaveProblem::UndecodableName, {}, {}};
    if (!info.isSymLink() && !info.absoluteDir().exists())
        return SaveResult{SaveProblem::MissingFolder, {}, {}};
    return std::nullopt;
}

// Puts the old content back, also when the writing gave up for a reason of
// its own, with no system error.
SaveResult cancelled(AtomicFile& file) {
    file.cancel();
    return {SaveProblem::WriteFailed, file.failed() ? file.errorText() : QString(),
            file.keptCopy()};
}

// Replaces the file at path by what `write` writes into a temporary file
// beside it; when `write` gives up, the file stays as it was.
SaveResult replaceFileWith(const QString& path, const std::function<bool(AtomicFile&)>& write) {
    if (const auto problem = pathProblem(path))
        return *problem;
    AtomicFile file(path);
    if (file.open() && write(file) && file.commit())
        return {};
    return cancelled(file);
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

namespace {

// Runs each(i) for every i below count, on a few threads at once.
void onThreads(std::size_t count, const std::function<void(std::size_t)>& each) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            each(i);
    };
    std::vector<std::thread> others;
    for (std::size_t t = 1; t < std::min(BatchSyncThreads, count); ++t)
        others.emplace_back(work);
    work();
    for (std::thread& t : others)
        t.join();
}

} // namespace

std::vector<SaveResult> replaceFiles(const std::vector<FileReplacement>& files) {
    std::vector<SaveResult> results(files.size());
    std::vector<std::unique_ptr<AtomicFile>> written(files.size());
    // Each sync waits mostly for the disk, which takes several at once.
    onThreads(files.size(), [&](std::size_t i) {
        if (const auto problem = pathProblem(files[i].path)) {
            results[i] = *problem;
            return;
        }
        auto file = std::make_unique<AtomicFile>(files[i].path);
        file->leaveFolderSync();
        if (file->open() && file->write(files[i].bytes) && file->sync())
            written[i] = std::move(file);
        else
            results[i] = cancelled(*file);
    });

    // Every new content is on disk: the renames, then each folder once.
    std::map<QByteArray, std::vector<std::size_t>> renamedInto;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!written[i])
            continue;
        if (!written[i]->commit())
            results[i] = cancelled(*written[i]);
        else if (!written[i]->inPlace())
            renamedInto[written[i]->folder()].push_back(i);
        written[i].reset();
    }
    const std::vector<std::pair<QByteArray, std::vector<std::size_t>>> folders(renamedInto.begin(),
                                                                               renamedInto.end());
    onThreads(folders.size(), [&](std::size_t f) {
        if (const int error = syncFolderOfBatch(folders[f].first))
            for (const std::size_t i : folders[f].second)
                results[i] = {SaveProblem::WriteFailed, qt_error_string(error), {}};
    });
    return results;
}

std::optional<SaveResult> saveHeldDocument(const QString& path, QByteArrayView utf8,
                                           const TextFormat& format) {
    if (format.encoding == encodings::Utf8)
        return replaceFile(path, {format.bom ? Utf8Bom : QByteArrayView(), utf8});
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
        return true;
    });
    // Unless the whole text was encoded, the writer may still have a
    // character to ask about before it reports anything.
    if (!result.ok() && !encodedAll && result.keptCopy.isEmpty())
        return std::nullopt;
    return result;
}

} // namespace rilo
