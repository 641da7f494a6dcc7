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

bool Document::read(const QString& path) {
    if (path.isEmpty())
        return false;
    std::optional<LoadedDocument> loaded = readDocument(path);
    if (!loaded)
        return false;
    format_ = loaded->format;
    readLoss_ = loaded->loss;
    box().setUtf8(loaded->utf8);
    setPath(path);
    return true;
}

} // namespace rilo
