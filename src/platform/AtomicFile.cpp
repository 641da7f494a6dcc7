#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rilo {

namespace {

struct InjectedFault {
    WriteStep step = WriteStep::Open;
    int code = 0;
    WriteFault::When when = WriteFault::BeforeCall;
};
std::vector<InjectedFault> injectedFaults;
bool unnamedFilesAllowed = true;

const InjectedFault* injectedFault(WriteStep step, WriteFault::When when) {
    for (const InjectedFault& fault : injectedFaults)
        if (fault.step == step && fault.when == when)
            return &fault;
    return nullptr;
}

// The result of a system call for `step`, or the injected failure when a
// test asks for one after the call.
int afterCall(WriteStep step, int result) {
    if (const InjectedFault* fault = injectedFault(step, WriteFault::AfterCall)) {
        errno = fault->code;
        return -1;
    }
    return result;
}

// A write past RLIMIT_FSIZE raises SIGXFSZ, whose default ends the program
// with the user's document unsaved; ignored, the write fails with EFBIG and
// the save reports it like a full disk.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray baseNameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// The file a path names: symbolic links are followed to their target, also
// when the target does not exist yet (the save makes it). A chain of links
// that does not end is ELOOP.
int followLinks(QByteArray path, QByteArray& target) {
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = path;
            return 0;
        }
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(path.constData(), buffer, sizeof buffer);
        if (n < 0)
            return errno;
        const QByteArray link(buffer, n);
        path = link.startsWith('/') ? link : folderOf(path) + '/' + link;
    }
    return ELOOP;
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

QByteArray hex8(quint32 n) { return QByteArray::number(n, 16).rightJustified(8, '0'); }

// The machine's name in eight hex digits, so that a folder shared between
// machines tells whose process wrote a temporary file.
const QByteArray& hostTag() {
    static const QByteArray tag = [] {
        char name[256] = {};
        ::gethostname(name, sizeof name - 1);
        quint32 hash = 2166136261u; // FNV-1a
        for (const char* p = name; *p; ++p)
            hash = (hash ^ uchar(*p)) * 16777619u;
        return hex8(hash);
    }();
    return tag;
}

// A temporary file of ours is named "<file>.rilo-tmp.<pid>.<host>.<random>":
// who wrote it can be told from the name alone.
const QByteArray TempMarker = ".rilo-tmp.";

QByteArray tempNameFor(const QByteArray& target) {
    return target + TempMarker + QByteArray::number(::getpid()) + '.' + hostTag() + '.' +
           hex8(QRandomGenerator::global()->generate());
}

bool isLowerHex8(QByteArrayView s) {
    return s.size() == 8 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

struct TempNameParts {
    pid_t pid = 0;
    QByteArray host;
};

// The parts of a name that tempNameFor made, checked strictly; nothing for
// any other name.
std::optional<TempNameParts> parseTempName(QByteArrayView name) {
    const qsizetype marker = name.lastIndexOf(QByteArrayView(TempMarker));
    if (marker <= 0)
        return std::nullopt;
    const QList<QByteArray> parts =
        name.sliced(marker + TempMarker.size()).toByteArray().split('.');
    if (parts.size() != 3 || !isLowerHex8(parts[1]) || !isLowerHex8(parts[2]))
        return std::nullopt;
    const QByteArray& pid = parts[0];
    if (pid.isEmpty() || pid.size() > 10 || pid.startsWith('0') ||
        !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const qint64 n = pid.toLongLong();
    if (n <= 0 || n > INT_MAX)
        return std::nullopt;
    return TempNameParts{pid_t(n), parts[1]};
}

// A temporary file is left over when the process that wrote it on this
// machine is gone, or when nothing has written to it for a day (its writer
// is then on another machine, or its number went to another process). A save
// running in another editor never waits a day between its writes.
bool isLeftOver(const TempNameParts& name, const struct stat& st) {
    constexpr time_t Day = 24 * 60 * 60;
    if (std::time(nullptr) - st.st_mtime > Day)
        return true;
    if (name.host != hostTag() || name.pid == ::getpid())
        return false;
    return ::kill(name.pid, 0) != 0 && errno == ESRCH;
}

// Removes our own temporary files that a killed save left in the folder:
// only regular files of this user, with no other name, named as ours are.
void removeLeftOverTemporaries(const QByteArray& folder) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<TempNameParts> name = parseTempName(entry->d_name);
        if (!name)
            continue;
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || st.st_nlink != 1 || !isLeftOver(*name, st))
            continue;
        ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

int syncFolder(const QByteArray& folder, WriteStep step) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const bool synced = afterCall(step, ::fsync(fd)) == 0;
    const int error = errno;
    ::close(fd);
    return synced ? 0 : error;
}

// Makes the folder and the ones above it that are missing, each for the
// user alone.
int makeFolders(const QByteArray& folder) {
    struct stat st {};
    if (::stat(folder.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (folder != "/" && folderOf(folder) != folder)
        if (const int error = makeFolders(folderOf(folder)))
            return error;
    return ::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

int writeAll(int fd, const char* p, qsizetype left, qint64 offset = -1) {
    while (left > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, p, size_t(left))
                                     : ::pwrite(fd, p, size_t(left), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        p += n;
        left -= n;
        if (offset >= 0)
            offset += n;
    }
    return 0;
}

// Copies the whole content of one open file into another from its start.
int copyContent(int from, int to) {
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 at = 0;;) {
        const ssize_t n = ::pread(from, buffer.data(), size_t(buffer.size()), off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ::ftruncate(to, off_t(at)) == 0 ? 0 : errno;
        if (const int error = writeAll(to, buffer.constData(), n, at))
            return error;
        at += n;
    }
}

} // namespace

QByteArray stateFolder() {
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    if (state.startsWith('/'))
        return state + "/rilo-html";
    const QByteArray home = qgetenv("HOME");
    return (home.isEmpty() ? QFile::encodeName(QDir::homePath()) : home) +
           "/.local/state/rilo-html";
}

AtomicFile::AtomicFile(QString path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile() { cancel(); }

QString AtomicFile::errorText() const { return qt_error_string(error_); }

QString AtomicFile::keptCopy() const {
    return copyKept_ ? QFile::decodeName(copyName_) : QString();
}

bool AtomicFile::fail(WriteStep step, int code) {
    failedStep_ = step;
    error_ = code == 0 ? EIO : code;
    cancel();
    return false;
}

bool AtomicFile::injected(WriteStep step) {
    const InjectedFault* fault = injectedFault(step, WriteFault::BeforeCall);
    return fault && !fail(step, fault->code);
}

bool AtomicFile::open() {
    ignoreFileSizeSignal();
    if (const int error =
            followLinks(QFile::encodeName(QFileInfo(path_).absoluteFilePath()), target_))
        return fail(WriteStep::Open, error);
    folder_ = folderOf(target_);
    if (injected(WriteStep::Open))
        return false;

    struct stat old {};
    const bool replacing = ::stat(target_.constData(), &old) == 0 && S_ISREG(old.st_mode);
    // A file the user may not write stays as it is, although its folder
    // would let a rename replace it.
    if (replacing && ::access(target_.constData(), W_OK) != 0)
        return fail(WriteStep::Open, errno);
    // A rename would part the file from its other names, which would keep
    // the old content.
    if (replacing && old.st_nlink > 1)
        return openInPlace();
    return openBeside(old, replacing);
}

bool AtomicFile::openBeside(const struct ::stat& old, bool replacing) {
    removeLeftOverTemporaries(folder_);
    // An unnamed file leaves nothing behind when the program is killed
    // before the rename.
    fd_ = unnamedFilesAllowed ? ::open(folder_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)
                              : -1;
    unnamed_ = fd_ >= 0;
    if (!unnamed_) {
        for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
            tempName_ = tempNameFor(target_);
            fd_ = ::open(tempName_.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0) {
            const int error = errno;
            tempName_.clear();
            // A writable file in a folder the user may not write.
            if (replacing && (error == EACCES || error == EPERM))
                return openInPlace();
            return fail(WriteStep::Open, error);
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

// The file itself is written, so it keeps its owner, mode and other names.
bool AtomicFile::openInPlace() {
    inPlace_ = true;
    fd_ = ::open(target_.constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0)
        return fail(WriteStep::Open, errno);
    return copyOldContent();
}

bool AtomicFile::copyOldContent() {
    const QByteArray folder = stateFolder();
    if (const int error = makeFolders(folder))
        return fail(WriteStep::Open, error);
    for (int attempt = 0; copyFd_ < 0 && attempt < 100; ++attempt) {
        copyName_ = folder + '/' + baseNameOf(target_) + ".rilo-copy." +
                    QByteArray::number(::getpid()) + '.' +
                    hex8(QRandomGenerator::global()->generate());
        copyFd_ = ::open(copyName_.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
        if (copyFd_ < 0 && errno != EEXIST)
            break;
    }
    if (copyFd_ < 0) {
        const int error = errno;
        copyName_.clear();
        return fail(WriteStep::Open, error);
    }
    if (const int error = copyContent(fd_, copyFd_))
        return fail(WriteStep::Open, error);
    // The copy must be on disk, and findable, before the file is touched.
    if (afterCall(WriteStep::Open, ::fsync(copyFd_)) != 0)
        return fail(WriteStep::Open, errno);
    if (const int error = syncFolder(folder, WriteStep::Open))
        return fail(WriteStep::Open, error);
    return true;
}

bool AtomicFile::restoreOldContent() {
    if (fd_ < 0)
        fd_ = ::open(target_.constData(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0 || injectedFault(WriteStep::Restore, WriteFault::BeforeCall) ||
        copyContent(copyFd_, fd_) != 0 || ::fsync(fd_) != 0)
        return false;
    touched_ = false;
    return true;
}

bool AtomicFile::write(QByteArrayView bytes) {
    if (fd_ < 0)
        return false;
    if (injected(WriteStep::Write))
        return false;
    synced_ = false;
    touched_ = touched_ || inPlace_;
    if (const int error = writeAll(fd_, bytes.data(), bytes.size()))
        return fail(WriteStep::Write, error);
    if (afterCall(WriteStep::Write, 0) != 0)
        return fail(WriteStep::Write, errno);
    written_ += bytes.size();
    return true;
}

bool AtomicFile::linkUnnamedFile(const QByteArray& name) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

bool AtomicFile::commitInPlace() {
    if (injected(WriteStep::Commit))
        return false;
    touched_ = true;
    // Written first and cut after, the file is never shorter than needed.
    if (afterCall(WriteStep::Commit, ::ftruncate(fd_, off_t(written_))) != 0)
        return fail(WriteStep::Commit, errno);
    if (injected(WriteStep::Sync))
        return false;
    if (afterCall(WriteStep::Sync, ::fsync(fd_)) != 0)
        return fail(WriteStep::Sync, errno);
    touched_ = false;
    closeFile();
    ::unlink(copyName_.constData());
    ::close(copyFd_);
    copyFd_ = -1;
    copyName_.clear();
    return true;
}

bool AtomicFile::sync() {
    if (fd_ < 0)
        return false;
    if (inPlace_ || synced_)
        return true;
    if (injected(WriteStep::Sync))
        return false;
    if (afterCall(WriteStep::Sync, ::fsync(fd_)) != 0)
        return fail(WriteStep::Sync, errno);
    synced_ = true;
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0)
        return false;
    if (inPlace_)
        return commitInPlace();
    if (!sync())
        return false;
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
    if (afterCall(WriteStep::Commit, ::close(fd)) != 0)
        return fail(WriteStep::Commit, errno);
    if (::rename(tempName_.constData(), target_.constData()) != 0)
        return fail(WriteStep::Commit, errno);
    tempName_.clear();

    // The rename is on disk only once the folder is.
    if (leaveFolderSync_)
        return true;
    if (injected(WriteStep::SyncFolder))
        return false;
    if (const int error = syncFolder(folder_, WriteStep::SyncFolder))
        return fail(WriteStep::SyncFolder, error);
    return true;
}

void AtomicFile::closeFile() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void AtomicFile::cancel() {
    if (touched_ && !restoreOldContent()) {
        // The copy is all that is left of the old content.
        copyKept_ = true;
        touched_ = false;
    }
    closeFile();
    if (!tempName_.isEmpty())
        ::unlink(tempName_.constData());
    tempName_.clear();
    if (copyFd_ >= 0)
        ::close(copyFd_);
    copyFd_ = -1;
    if (!copyName_.isEmpty() && !copyKept_) {
        ::unlink(copyName_.constData());
        copyName_.clear();
    }
}

int syncFolderOfBatch(const QByteArray& folder) {
    if (injectedFault(WriteStep::SyncFolder, WriteFault::BeforeCall))
        return injectedFault(WriteStep::SyncFolder, WriteFault::BeforeCall)->code;
    return syncFolder(folder, WriteStep::SyncFolder);
}

WriteFault::WriteFault(WriteStep step, int code, When when) : step_(step) {
    injectedFaults.push_back({step, code, when});
}

WriteFault::~WriteFault() {
    std::erase_if(injectedFaults, [this](const InjectedFault& f) { return f.step == step_; });
}

void WriteFault::setUnnamedFilesAllowed(bool allowed) { unnamedFilesAllowed = allowed; }

} // namespace rilo
