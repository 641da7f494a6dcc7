/*
 * Keeps a list of absolute paths, newest first, with no repeats and at most Limit entries.
 */
#include "files/RecentFiles.h"

#include <QFileInfo>

namespace rilo {

namespace {
// One file named two ways (a relative path, "a/../b") is one entry.
QString normalised(const QString& path) {
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}
} // namespace

void RecentFiles::setPaths(const QStringList& paths) {
    paths_.clear();
    for (const QString& p : paths) {
        const QString path = normalised(p);
        // Entries beyond Limit are dropped in the order given, so the first ten distinct paths
        // stay.
        if (!path.isEmpty() && !paths_.contains(path) && paths_.size() < Limit)
            paths_ << path;
    }
}

void RecentFiles::add(const QString& p) {
    const QString path = normalised(p);
    if (path.isEmpty())
        return;
    // Removing before prepending keeps each path once.
    paths_.removeAll(path);
    paths_.prepend(path);
    while (paths_.size() > Limit)
        paths_.removeLast();
}

void RecentFiles::remove(const QString& path) { paths_.removeAll(normalised(path)); }

} // namespace rilo
