#include "document/Document.h"

#include <QFile>
#include <sys/stat.h>

namespace rilo {

FileStamp FileStamp::of(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            quint64(st.st_ino), quint64(st.st_dev)};
}

void Document::setPath(const QString& path) {
    path_ = path;
    hasPath_ = true;
    if (onPathChanged)
        onPathChanged(path);
}

void Document::forgetPath() {
    path_.clear();
    hasPath_ = false;
    readLoss_ = {};
    chosenFormat_.reset();
    fileStamp_ = {};
}

void Document::setFormat(const TextFormat& format) {
    format_ = format;
    for (TextBox* box : boxes_.both())
        box->setLineEnd(format.lineEnd);
    if (onFormatChanged)
        onFormatChanged();
}

bool Document::read(const QString& path, const std::optional<TextFormat>& in) {
    if (path.isEmpty())
        return false;
    std::optional<LoadedDocument> loaded = readDocument(path, in);
    if (!loaded)
        return false;
    readLoss_ = loaded->loss;
    chosenFormat_ = in;
    box().setUtf8(loaded->utf8);
    setFormat(loaded->format);
    setPath(path);
    noteFileStamp();
    return true;
}

} // namespace rilo
