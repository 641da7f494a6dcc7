#pragma once

#include <QByteArrayView>
#include <QString>

struct stat;

namespace rilo {

// The steps of replacing a file, in the order they happen; Restore puts the
// old content back after a failure while the file is written in place.
enum class WriteStep { Open, Write, Sync, Commit, SyncFolder, Restore };

// Replaces the file at a path by new content, so that the path names the
// whole old file or the whole new one at every moment, also when the program
// is killed or the disk fills up. The content goes to a new file beside the
// old one, unnamed where the file system allows, which is synced to disk and
// then renamed over the old one; the folder is synced after the rename. A
// symbolic link is written through to its target (one that loops is an
// error), and the file keeps the old one's permissions (and owner, where
// allowed). Our own temporary files that a killed save left in the folder
// are removed on the way.
//
// Where no new file can be made beside the old one (a writable file in a
// folder the user cannot write), or where the old file has other names (hard
// links) that a rename would leave behind, the file is overwritten in place:
// its old content is first copied to the user's state folder and synced, and
// a failure puts it back. Only a failure to put it back leaves the copy,
// whose path keptCopy() then gives.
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

    // For a batch of files, whose syncs are faster together than one after
    // the other: sync() puts the new content on disk ahead of commit(),
    // which then renames at once; a file overwritten in place still syncs at
    // its commit. Several files may sync at once, each on its own thread.
    bool sync();
    // Leaves the folder's sync after the rename to the caller, which syncs
    // each folder of the batch once (syncFolderOfBatch).
    void leaveFolderSync() { leaveFolderSync_ = true; }
    // The folder that the new file is renamed into.
    const QByteArray& folder() const { return folder_; }

    bool failed() const { return error_ != 0; }
    WriteStep failedStep() const { return failedStep_; }
    int errorCode() const { return error_; }
    // The system's reason for the failure, in the user's language.
    QString errorText() const;
    // Whether the file is being overwritten in place.
    bool inPlace() const { return inPlace_; }
    // The copy of the old content, when it could not be put back.
    QString keptCopy() const;

private:
    bool fail(WriteStep step, int code);
    bool injected(WriteStep step);
    bool openBeside(const struct ::stat& old, bool replacing);
    bool openInPlace();
    bool copyOldContent();
    bool restoreOldContent();
    bool commitInPlace();
    bool linkUnnamedFile(const QByteArray& name);
    void closeFile();

    QString path_;
    QByteArray target_; // the file the path names, links followed
    QByteArray folder_;
    QByteArray tempName_; // the new file's name while it has one
    int fd_ = -1;
    bool unnamed_ = false;

    bool inPlace_ = false;
    bool touched_ = false; // whether the old file's bytes were changed
    qint64 written_ = 0;
    QByteArray copyName_; // the old content's copy while there is one
    int copyFd_ = -1;
    bool copyKept_ = false;
    bool private_ = false;
    bool synced_ = false;
    bool leaveFolderSync_ = false;
    WriteStep failedStep_ = WriteStep::Open;
    int error_ = 0;
};

// Syncs a folder that renames of a batch went into: 0, or the system's
// error.
int syncFolderOfBatch(const QByteArray& folder);

// The folder that holds the copies of files being overwritten in place and,
// in recovery/, the copies of edited documents written when the program is
// ended:
// $XDG_STATE_HOME/rilo-html, by default ~/.local/state/rilo-html.
QByteArray stateFolder();

// For tests: every AtomicFile fails at `step` with the system error `code`
// while a WriteFault lives, as a full disk or a failing device would. By
// default the step fails before its system call; AfterCall makes the call
// and then replaces its result by the error, as a device that loses data
// reports it. Faults at several steps may live at once.
class WriteFault {
public:
    enum When { BeforeCall, AfterCall };
    WriteFault(WriteStep step, int code, When when = BeforeCall);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;

private:
    WriteStep step_;

public:
    // As on a file system without unnamed files (vfat, NFS, SMB): the new
    // content gets a name of its own from the start.
    static void setUnnamedFilesAllowed(bool allowed);
};

} // namespace rilo
