#pragma once

#include <QString>
#include <QStringList>

namespace rilo {

// The documents last opened or saved, newest first, each once.
class RecentFiles {
public:
    static constexpr int Limit = 10;

    const QStringList& paths() const { return paths_; }
    // Takes a list as kept between runs: empty entries and repeats go, and
    // only the first Limit stay.
    void setPaths(const QStringList& paths);
    // Puts path first, taking it out of where it stood.
    void add(const QString& path);
    void remove(const QString& path);

private:
    QStringList paths_;
};

} // namespace rilo
