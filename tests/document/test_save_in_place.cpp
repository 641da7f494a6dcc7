// Saves that cannot put a new file beside the old one: a hard-linked file, a
// writable file in a folder the user cannot write. The file is overwritten
// in place after a copy of its old content; every failure must leave the old
// bytes. Also: symbolic links, temporary files a killed save left behind,
// and names that are not valid in the system's encoding.
#include "document/DocumentFile.h"
#include "platform/AtomicFile.h"
#include "support/SmallDisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace rilo {
namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(content), content.size());
}

QStringList entriesOf(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                               QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

struct stat statOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

QByteArray documentOf(qsizetype size) {
    QByteArray text;
    while (text.size() < size)
        text += "<p>line " + QByteArray::number(text.size()) + "</p>\r\n";
    text.truncate(size);
    return text;
}

SaveResult saveHeld(const QString& path, const QByteArray& text) {
    return *saveHeldDocument(path, text, TextFormat{});
}
SaveResult saveEncoded(const QString& path, const QByteArray& text) {
    return replaceFile(path, encodeDocument(QString::fromUtf8(text), TextFormat{}).bytes);
}
using Save = SaveResult (*)(const QString&, const QByteArray&);
const Save Saves[] = {saveHeld, saveEncoded};

// A folder of files and a state folder of the test's own.
class SaveInPlace : public testing::Test {
protected:
    void SetUp() override {
        savedState_ = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path()));
    }
    void TearDown() override { qputenv("XDG_STATE_HOME", savedState_); }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString copiesFolder() const { return state_.filePath(u"rilo-html"_qs); }
    QStringList copies() const { return entriesOf(copiesFolder()); }

    QTemporaryDir dir_;
    QTemporaryDir state_;

private:
    QByteArray savedState_;
};

// Another name of the file sees the new content: the file itself was written.
TEST_F(SaveInPlace, AHardLinkedFileIsWrittenInPlaceForAllItsNames) {
    for (const Save save : Saves) {
        const QString a = path(u"a.html"_qs), b = path(u"b.html"_qs);
        QFile::remove(a);
        QFile::remove(b);
        put(a, "old\n");
        ::chmod(QFile::encodeName(a).constData(), 0640);
        ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
        const ino_t inode = statOf(a).st_ino;

        EXPECT_TRUE(save(a, documentOf(20000)).ok());
        EXPECT_TRUE(contentOf(a) == documentOf(20000));
        EXPECT_TRUE(contentOf(b) == documentOf(20000));
        EXPECT_EQ(statOf(a).st_ino, inode);
        EXPECT_EQ(statOf(a).st_mode & 07777, 0640u);
        // A shorter content is cut to its length.
        EXPECT_TRUE(save(b, "new").ok());
        EXPECT_EQ(contentOf(a), "new");
        EXPECT_EQ(entriesOf(dir_.path()), (QStringList{u"a.html"_qs, u"b.html"_qs}));
        EXPECT_EQ(copies(), QStringList{});
        EXPECT_EQ(statOf(copiesFolder()).st_mode & 0777, 0700u);
    }
}

// Every step may fail, before its system call or after it; the file's old
// bytes come back, under both names, and no copy is left.
TEST_F(SaveInPlace, AFailureAtAnyStepPutsTheOldBytesBack) {
    struct Fault {
        WriteStep step;
        int code;
        WriteFault::When when;
    } faults[] = {
        {WriteStep::Open, EIO, WriteFault::AfterCall}, // the copy's sync
        {WriteStep::Write, ENOSPC, WriteFault::BeforeCall},
        {WriteStep::Write, EIO, WriteFault::AfterCall},
        {WriteStep::Commit, EIO, WriteFault::AfterCall},
        {WriteStep::Sync, EIO, WriteFault::BeforeCall},
        {WriteStep::Sync, EIO, WriteFault::AfterCall},
    };
    const QString a = path(u"a.html"_qs), b = path(u"b.html"_qs);
    const QByteArray old = documentOf(10750);
    put(a, old);
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    for (const Save save : Saves)
        for (const qsizetype size : {100, 200000})
            for (const Fault& f : faults) {
                SCOPED_TRACE(testing::Message() << "step " << int(f.step) << " when " << f.when
                                                << ", " << size << " bytes");
                SaveResult result;
                {
                    WriteFault fault(f.step, f.code, f.when);
                    result = save(a, documentOf(size));
                }
                EXPECT_EQ(result.problem, SaveProblem::WriteFailed);
                EXPECT_EQ(result.systemMessage, qt_error_string(f.code));
                EXPECT_EQ(result.keptCopy, QString());
                EXPECT_TRUE(contentOf(a) == old);
                EXPECT_TRUE(contentOf(b) == old);
                EXPECT_EQ(copies(), QStringList{});
            }
}

TEST_F(SaveInPlace, WhenTheOldBytesCannotBePutBackTheCopyIsKeptAndNamed) {
    const QString a = path(u"a.html"_qs), b = path(u"b.html"_qs);
    put(a, "old\n");
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    SaveResult result;
    {
        WriteFault fault(WriteStep::Write, EIO, WriteFault::AfterCall);
        WriteFault restore(WriteStep::Restore, EIO);
        result = replaceFile(a, QByteArray("new content"));
    }
    EXPECT_EQ(result.systemMessage, qt_error_string(EIO));
    ASSERT_EQ(copies().size(), 1);
    EXPECT_EQ(result.keptCopy, copiesFolder() + u'/' + copies().at(0));
    EXPECT_EQ(contentOf(result.keptCopy), "old\n");
    EXPECT_EQ(statOf(result.keptCopy).st_mode & 0777, 0600u);
}

// A full disk in place: the new content does not fit, the old one does.
TEST_F(SaveInPlace, AFullDiskKeepsTheOldBytes) {
    test::SmallDisk disk(512);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    const QString a = disk.path(u"a.html"_qs), b = disk.path(u"b.html"_qs);
    const QByteArray old = documentOf(10750);
    put(a, old);
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    disk.fill(4096);

    const SaveResult result = replaceFile(a, documentOf(200000));

    EXPECT_EQ(result.systemMessage, qt_error_string(ENOSPC));
    EXPECT_TRUE(contentOf(a) == old);
    EXPECT_TRUE(contentOf(b) == old);
    EXPECT_EQ(copies(), QStringList{});
}

// Runs `save` as a user who may write the file but not its folder: as
// root, in a child process that becomes another user, who is given the file
// and the state folder; otherwise the folder is made read-only. Returns
// whether the save succeeded.
bool saveWithoutFolderWrite(const QString& folder, const QString& file, const QString& state,
                            const std::function<bool()>& save) {
    const QByteArray folderName = QFile::encodeName(folder);
    if (::geteuid() != 0) {
        ::chmod(folderName.constData(), 0555);
        const bool saved = save();
        ::chmod(folderName.constData(), 0755);
        return saved;
    }
    constexpr uid_t Nobody = 65534;
    ::chmod(folderName.constData(), 0755);
    EXPECT_EQ(::chown(QFile::encodeName(file).constData(), Nobody, Nobody), 0);
    EXPECT_EQ(::chown(QFile::encodeName(state).constData(), Nobody, Nobody), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(2);
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become another user";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SaveInPlace, AWritableFileInAFolderTheUserCannotWriteIsSavedInPlace) {
    const QString page = path(u"page.html"_qs);
    put(page, "old\n");
    ::chmod(QFile::encodeName(page).constData(), 0644);
    const struct stat before = statOf(page);
    const auto saveNew = [&] { return replaceFile(page, QByteArray("new\n")).ok(); };
    const auto saveFailing = [&] {
        WriteFault fault(WriteStep::Write, ENOSPC, WriteFault::AfterCall);
        return replaceFile(page, documentOf(50000)).ok();
    };

    EXPECT_FALSE(saveWithoutFolderWrite(dir_.path(), page, state_.path(), saveFailing));
    EXPECT_EQ(contentOf(page), "old\n");
    EXPECT_TRUE(saveWithoutFolderWrite(dir_.path(), page, state_.path(), saveNew));
    EXPECT_EQ(contentOf(page), "new\n");
    const struct stat after = statOf(page);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(entriesOf(dir_.path()), QStringList{u"page.html"_qs});
    EXPECT_EQ(copies(), QStringList{});
}

// A link is written through to its target, also one still to be made; a
// chain of links that never ends is an error, and stays as it was.
TEST_F(SaveInPlace, LinksAreFollowedAndALoopIsAnError) {
    const auto link = [&](const char* target, const QString& name) {
        ASSERT_EQ(::symlink(target, QFile::encodeName(path(name)).constData()), 0);
    };
    put(path(u"target.html"_qs), "old");
    link("target.html", u"to-target"_qs);
    link("missing.html", u"dangling"_qs);
    link("loop-b", u"loop-a"_qs);
    link("loop-a", u"loop-b"_qs);
    link("self", u"self"_qs);

    EXPECT_TRUE(replaceFile(path(u"to-target"_qs), QByteArray("one")).ok());
    EXPECT_EQ(contentOf(path(u"target.html"_qs)), "one");
    EXPECT_TRUE(replaceFile(path(u"dangling"_qs), QByteArray("two")).ok());
    EXPECT_EQ(contentOf(path(u"missing.html"_qs)), "two");
    for (const QString& name : {u"loop-a"_qs, u"self"_qs}) {
        const SaveResult result = replaceFile(path(name), QByteArray("three"));
        EXPECT_EQ(result.problem, SaveProblem::WriteFailed);
        EXPECT_EQ(result.systemMessage, qt_error_string(ELOOP));
    }
    for (const QString& name :
         {u"to-target"_qs, u"dangling"_qs, u"loop-a"_qs, u"loop-b"_qs, u"self"_qs})
        EXPECT_TRUE(S_ISLNK(statOf(path(name)).st_mode)) << name.toStdString();
    EXPECT_EQ(entriesOf(dir_.path()).size(), 7);
}

// ---- Temporary files left by a killed save ---------------------------------

class NoUnnamedFiles {
public:
    NoUnnamedFiles() { WriteFault::setUnnamedFilesAllowed(false); }
    ~NoUnnamedFiles() { WriteFault::setUnnamedFilesAllowed(true); }
};

// A child that starts a save of `path` and leaves its temporary file: it
// ends at once, as a killed save does, or waits until killed.
pid_t startSave(const QString& path, bool waitUntilKilled) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        AtomicFile file(path);
        const bool started = file.open() && file.write("half of it");
        [[maybe_unused]] const ssize_t told = ::write(ready[1], started ? "1" : "0", 1);
        if (waitUntilKilled)
            for (;;)
                ::pause();
        ::_exit(0); // no clean-up, as after SIGKILL
    }
    char started = 0;
    EXPECT_EQ(::read(ready[0], &started, 1), 1);
    EXPECT_EQ(started, '1');
    ::close(ready[0]);
    ::close(ready[1]);
    if (!waitUntilKilled)
        ::waitpid(child, nullptr, 0);
    return child;
}

QString tempNameOf(const QString& folder, pid_t pid) {
    const QString mark = u".rilo-tmp.%1."_qs.arg(pid);
    for (const QString& name : entriesOf(folder))
        if (name.contains(mark))
            return name;
    return {};
}

TEST_F(SaveInPlace, OurTemporaryFilesLeftByAKilledSaveGoAtTheNextSave) {
    const NoUnnamedFiles noUnnamedFiles;
    const QString page = path(u"a.html"_qs);
    put(page, "old");
    const QString killed = tempNameOf(dir_.path(), startSave(page, false));
    const pid_t runningPid = startSave(page, true);
    const QString running = tempNameOf(dir_.path(), runningPid);
    ASSERT_FALSE(killed.isEmpty());
    ASSERT_FALSE(running.isEmpty());

    // Names near ours, and files named as ours that are not plain files of
    // this user, stay.
    QString otherRandom = killed;
    otherRandom.chop(8);
    const QStringList nearNames = {
        killed + u"~"_qs,
        killed.toUpper(),
        QString(killed).replace(u".rilo-tmp."_qs, u".rilo-tmp-"_qs),
        QString(killed).replace(u".rilo-tmp."_qs, u".rilo-tmp.0"_qs),
        killed.mid(killed.indexOf(u".rilo-tmp."_qs)),
    };
    for (const QString& name : nearNames)
        put(path(name), "not ours");
    QDir(dir_.path()).mkdir(otherRandom + u"0000000a"_qs);
    ASSERT_EQ(
        ::symlink("a.html", QFile::encodeName(path(otherRandom + u"0000000b"_qs)).constData()), 0);
    if (::geteuid() == 0) {
        put(path(otherRandom + u"0000000c"_qs), "another user's");
        ASSERT_EQ(::chown(QFile::encodeName(path(otherRandom + u"0000000c"_qs)).constData(), 65534,
                          65534),
                  0);
    }
    const QStringList kept = [&] {
        QStringList names = entriesOf(dir_.path());
        names.removeAll(killed);
        return names;
    }();

    EXPECT_TRUE(replaceFile(page, QByteArray("new")).ok());
    EXPECT_EQ(entriesOf(dir_.path()), kept) << "only the killed save's file goes";
    EXPECT_EQ(contentOf(page), "new");

    // A file nothing has written to for days goes, whoever wrote it.
    const qint64 old = QDateTime::currentSecsSinceEpoch() - 3 * 24 * 60 * 60;
    const utimbuf times{old, old};
    ::utime(QFile::encodeName(path(running)).constData(), &times);
    EXPECT_TRUE(replaceFile(page, QByteArray("newer")).ok());
    EXPECT_FALSE(entriesOf(dir_.path()).contains(running));
    ::kill(runningPid, SIGKILL);
    ::waitpid(runningPid, nullptr, 0);
}

// ---- Names not valid in the system's encoding ------------------------------

TEST_F(SaveInPlace, ANameNotValidInTheSystemsEncodingIsNeverSavedToAnotherName) {
    const QByteArray folder = QFile::encodeName(dir_.path());
    const QByteArray cp932Name = "\x82\xA0.html"; // あ in CP932, not UTF-8
    const int fd = ::open(folder + '/' + cp932Name, O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "old", 3), 3);
    ::close(fd);
    ASSERT_EQ(::mkdir(folder + "/\x82\xA2", 0755), 0);
    const struct {
        QString path;
        bool undecodable;
    } cases[] = {
        {QFile::decodeName(folder + '/' + cp932Name), true},
        {QFile::decodeName(folder + "/\x82\xA2/a.html"), true},
        {path(u"new\uFFFD.html"_qs), false},
    };
    const QStringList before = entriesOf(dir_.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_TRUE(c.path.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(namesUndecodableFile(c.path), c.undecodable);
        if (c.undecodable) {
            EXPECT_EQ(replaceFile(c.path, QByteArray("new")).problem, SaveProblem::UndecodableName);
        }
    }
    EXPECT_EQ(entriesOf(dir_.path()), before);
    const int raw = ::open(folder + '/' + cp932Name, O_RDONLY);
    char bytes[8] = {};
    EXPECT_EQ(::read(raw, bytes, sizeof bytes), 3);
    ::close(raw);
    EXPECT_EQ(QByteArray(bytes), "old");
    // A name that merely holds the replacement character is saved as named.
    EXPECT_TRUE(replaceFile(path(u"new\uFFFD.html"_qs), QByteArray("x")).ok());
}

} // namespace
} // namespace rilo
