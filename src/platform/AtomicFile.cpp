#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace rilo {

namespace {

struct InjectedFault {
    bool active = false;
    WriteStep step = WriteStep::Open;
    int code = 0;
};
InjectedFault injectedFault;

// A write past RLIMIT_FSIZE raises SIGXFSZ, whose default ends the program
// with the user's document unsaved; ignored, the write fails with EFBIG and
// the save reports it like a full disk.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The file a path names: a symbolic link is followed to its target, also
// when the target does not exist yet.
QString followLinks(const QString& path) {
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        info = QFileInfo(info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

QByteArray tempNameFor(const QByteArray& target) {
    const quint32 n = QRandomGenerator::global()->generate();
    return target + ".rilo-" + QByteArray::number(n, 36);
}

} // namespace

AtomicFile::AtomicFile(QString path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile() { cancel(); }

QString AtomicFile::errorText() const { return qt_error_string(error_); }

bool AtomicFile::fail(WriteStep step, int code) {
    failedStep_ = step;
    error_ = code == 0 ? EIO : code;
    cancel();
    return false;
}

bool AtomicFile::injected(WriteStep step) {
    if (!injectedFault.active || injectedFault.step != step)
        return false;
    return !fail(step, injectedFault.code);
}

bool AtomicFile::open() {
    ignoreFileSizeSignal();
    target_ = encoded(followLinks(path_));
    folder_ = encoded(QFileInfo(QFile::decodeName(target_)).absolutePath());
    if (injected(WriteStep::Open))
        return false;

    struct stat old {};
    const bool replacing = ::stat(target_.constData(), &old) == 0 && S_ISREG(old.st_mode);
    // A file the user may not write stays as it is, although its folder
    // would let a rename replace it.
    if (replacing && ::access(target_.constData(), W_OK) != 0)
        return fail(WriteStep::Open, errno);

    // An unnamed file leaves nothing behind when the program is killed
    // before the rename.
    fd_ = ::open(folder_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
    if (!unnamed_) {
        for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
            tempName_ = tempNameFor(target_);
            fd_ = ::open(tempName_.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0) {
            tempName_.clear();
            return fail(WriteStep::Open, errno);
        }
    }
    // Owner first: a change of owner clears the set-user-ID bits that the
    // mode then gives back. Only root may give the file back another owner;
    // anyone else makes it their own, as any editor's save does.
    if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        [[maybe_unused]] const int kept = ::fchown(fd_, old.st_uid, old.st_gid);
    }
    const mode_t mode = private_ ? 0600 : replacing ? old.st_mode & 07777 : 0666 & ~currentUmask();
    if (::fchmod(fd_, mode) != 0)
        return fail(WriteStep::Open, errno);
    return true;
}

bool AtomicFile::write(QByteArrayView bytes) {
    if (fd_ < 0)
        return false;
    if (injected(WriteStep::Write))
        return false;
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(WriteStep::Write, n < 0 ? errno : ENOSPC);
        p += n;
        left -= n;
    }
    return true;
}

bool AtomicFile::linkUnnamedFile(const QByteArray& name) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

bool AtomicFile::commit() {
    if (fd_ < 0)
        return false;
    if (injected(WriteStep::Sync))
        return false;
    if (::fsync(fd_) != 0)
        return fail(WriteStep::Sync, errno);
    if (injected(WriteStep::Commit))
        return false;
    if (unnamed_) {
        // A name of its own first: rename() replaces the old file in one step,
        // where linking over it cannot.
        for (int attempt = 0; tempName_.isEmpty() && attempt < 100; ++attempt) {
            const QByteArray name = tempNameFor(target_);
            if (linkUnnamedFile(name))
                tempName_ = name;
            else if (errno != EEXIST)
                return fail(WriteStep::Commit, errno);
        }
        if (tempName_.isEmpty())
            return fail(WriteStep::Commit, EEXIST);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(WriteStep::Commit, errno);
    if (::rename(tempName_.constData(), target_.constData()) != 0)
        return fail(WriteStep::Commit, errno);
    tempName_.clear();

    // The rename is on disk only once the folder is.
    if (injected(WriteStep::SyncFolder))
        return false;
    const int folder = ::open(folder_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return fail(WriteStep::SyncFolder, errno);
    const bool synced = ::fsync(folder) == 0;
    const int syncError = errno;
    ::close(folder);
    return synced || fail(WriteStep::SyncFolder, syncError);
}

void AtomicFile::closeFile() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void AtomicFile::cancel() {
    closeFile();
    if (!tempName_.isEmpty())
        ::unlink(tempName_.constData());
    tempName_.clear();
}

WriteFault::WriteFault(WriteStep step, int code) { injectedFault = {true, step, code}; }

WriteFault::~WriteFault() { injectedFault = {}; }

} // namespace rilo
