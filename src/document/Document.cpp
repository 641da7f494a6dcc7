#include "document/Document.h"

namespace rilo {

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
    box().setUtf8(loaded->utf8);
    setFormat(loaded->format);
    setPath(path);
    return true;
}

} // namespace rilo
