#pragma once

#include <QByteArrayView>
#include <QString>

namespace rilo {

// The steps of replacing a file, in the order they happen.
enum class WriteStep { Open, Write, Sync, Commit, SyncFolder };

// Replaces the file at a path by new content, so that the path names the
// whole old file or the whole new one at every moment, also when the program
// is killed or the disk fills up. The content goes to a new file beside the
// old one, unnamed where the file system allows, which is synced to disk and
// then renamed over the old one; the folder is synced after the rename. A
// symbolic link is written through to its target, and the file keeps the old
// one's permissions (and owner, where allowed).
//
// Every step is checked: a failure drops the new file, leaves the old one as
// it was and keeps the system's reason. Writes go straight to the system, so
// there is no buffer whose flush could fail unseen. A write beyond the
// process's file-size limit fails with an error instead of a signal.
class AtomicFile {
public:
    explicit AtomicFile(QString path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The file, new or replaced, gets mode 0600: for what only its owner
    // may read. Called before open().
    void makePrivate() { private_ = true; }

    bool open();
    bool write(QByteArrayView bytes);
    // Makes the new content the file's. A failure before the rename leaves
    // the old file; a failure of the folder's sync after it leaves the new
    // content in place but not known to be on disk, and is reported too.
    bool commit();
    // Drops the new content; the old file stays as it was.
    void cancel();

    bool failed() const { return error_ != 0; }
    WriteStep failedStep() const { return failedStep_; }
    int errorCode() const { return error_; }
    // The system's reason for the failure, in the user's language.
    QString errorText() const;

private:
    bool fail(WriteStep step, int code);
    bool injected(WriteStep step);
    bool linkUnnamedFile(const QByteArray& name);
    void closeFile();

    QString path_;
    QByteArray target_; // the file the path names, links followed
    QByteArray folder_;
    QByteArray tempName_; // the new file's name while it has one
    int fd_ = -1;
    bool unnamed_ = false;
    bool private_ = false;
    WriteStep failedStep_ = WriteStep::Open;
    int error_ = 0;
};

// For tests: every AtomicFile fails at `step` with the system error `code`
// while a WriteFault lives, as a full disk or a failing device would.
class WriteFault {
public:
    WriteFault(WriteStep step, int code);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
};

} // namespace rilo
