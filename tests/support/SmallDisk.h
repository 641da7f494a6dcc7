#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace rilo::test {

// A real, small file system (tmpfs) that a test can fill up, mounted in a
// folder of its own. Mounting needs root: where it is not allowed, mounted()
// is false and the test says it was skipped.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes) {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                           options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Fills the disk until only `leftBytes` (rounded to whole pages) are free.
    void fill(qint64 leftBytes) {
        const QByteArray name = QFile::encodeName(path(QStringLiteral("filler")));
        const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_APPEND, 0600);
        const QByteArray page(4096, 'f');
        qint64 size = ::lseek(fd, 0, SEEK_END);
        for (ssize_t n; (n = ::write(fd, page.constData(), page.size())) > 0;)
            size += n;
        [[maybe_unused]] const int truncated =
            ::ftruncate(fd, std::max<qint64>(0, size - leftBytes));
        ::close(fd);
    }
    // The names in the disk's folder, the filler left out.
    QStringList entries() const {
        QStringList names =
            QDir(dir_.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace rilo::test
