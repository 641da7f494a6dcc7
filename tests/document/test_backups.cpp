/*
 * Tests the backup step taken before a save: how backupPathFor names a backup beside the file or
 * in a folder, how backUpBeforeSave keeps up to a set number of earlier versions, and how a
 * failing backup reports the system error. The fixture's save helper runs backUpBeforeSave first
 * and overwrites the file only after it succeeds, the order a real save needs for the backup to
 * hold the replaced bytes. Each test works in its own temporary directory, so the file listings it
 * checks start empty.
 */
#include "document/Backups.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace rilo {
namespace {

class BackupsTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    void put(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray contentOf(const QString& file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Saves `bytes` over the file as a save does: the backup first.
    void save(const QString& file, const QByteArray& bytes, const BackupPolicy& policy) {
        // The backup must come before put: run after, it would copy the new bytes and the replaced
        // version would be lost.
        const BackupResult backup = backUpBeforeSave(file, policy);
        ASSERT_TRUE(backup.ok()) << backup.systemMessage.toStdString();
        put(file, bytes);
    }
    // Removed with its contents when the fixture ends, so no test sees another's files.
    QTemporaryDir dir;
};

TEST_F(BackupsTest, NamesBesideTheFileOrInTheFolderByItsWholePath) {
    const BackupPolicy beside{BackupPlace::Beside, {}, 3};
    const BackupPolicy folder{BackupPlace::Folder, u"/backups"_qs, 3};
    EXPECT_EQ(backupPathFor(u"/w/a.html"_qs, beside), u"/w/a.html~"_qs);
    // A numbered backup appends ".~n~" to the name; without a number the name just gets "~".
    EXPECT_EQ(backupPathFor(u"/w/a.html"_qs, beside, 2), u"/w/a.html.~2~"_qs);
    // In a folder, the file's whole path is flattened with each '/' turned into '!', so
    // "/w/a.html" becomes "!w!a.html".
    EXPECT_EQ(backupPathFor(u"/w/a.html"_qs, folder), u"/backups/!w!a.html~"_qs);
    EXPECT_EQ(backupPathFor(u"/w/a.html"_qs, folder, 3), u"/backups/!w!a.html.~3~"_qs);
}

// Each save keeps the version it replaces; the oldest beyond the number
// kept goes. A file not there yet has nothing to keep, and None keeps none.
TEST_F(BackupsTest, KeepsTheVersionsASaveReplacesUpToTheNumberKept) {
    const QString file = path(u"a.html"_qs);
    const BackupPolicy policy{BackupPlace::Beside, {}, 2};
    save(file, "v1", policy);
    // The first save replaces nothing, since the file did not exist yet, so only a.html is listed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"a.html"_qs});
    save(file, "v2", policy);
    save(file, "v3", policy);
    save(file, "v4", policy);
    // With two kept after v1 to v4: the plain backup holds v3, the last version replaced, and
    // backup 2 holds v2. v1 has gone, leaving three files.
    EXPECT_EQ(contentOf(backupPathFor(file, policy)), "v3");
    EXPECT_EQ(contentOf(backupPathFor(file, policy, 2)), "v2");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);

    // A default policy makes no backup, so the plain backup still holds v3 and not v4.
    save(file, "v5", {});
    EXPECT_EQ(contentOf(backupPathFor(file, policy)), "v3");
}

TEST_F(BackupsTest, InAFolderMadeWhenMissingWithTheFilesPermissions) {
    const QString file = path(u"private.html"_qs);
    put(file, "secret");
    ::chmod(QFile::encodeName(file).constData(), 0640);
    const BackupPolicy policy{BackupPlace::Folder, path(u"new/backups"_qs), 1};
    save(file, "changed", policy);
    const QString backup = backupPathFor(file, policy);
    EXPECT_EQ(contentOf(backup), "secret");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(backup).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A backup that cannot be written says why, and leaves the file and the
// backups there before as they were.
TEST_F(BackupsTest, AFailureSaysWhyAndChangesNothing) {
    const QString file = path(u"a.html"_qs);
    put(file, "v1");
    // A plain file named blocker, so the backup folder beneath it cannot be made and the error is
    // ENOTDIR.
    put(path(u"blocker"_qs), "");
    const BackupResult blocked =
        backUpBeforeSave(file, {BackupPlace::Folder, path(u"blocker/backups"_qs), 1});
    EXPECT_EQ(blocked.systemMessage, qt_error_string(ENOTDIR));

    const BackupPolicy beside{BackupPlace::Beside, {}, 1};
    save(file, "v2", beside);
    {
        // Within this scope the write step fails with ENOSPC. The result still names the path it
        // tried.
        WriteFault full(WriteStep::Write, ENOSPC);
        const BackupResult result = backUpBeforeSave(file, beside);
        EXPECT_EQ(result.systemMessage, qt_error_string(ENOSPC));
        EXPECT_EQ(result.backupPath, file + u'~');
    }
    // After the failed backup, neither the file nor the earlier backup has changed.
    EXPECT_EQ(contentOf(file), "v2");
    EXPECT_EQ(contentOf(file + u'~'), "v1");
}

} // namespace
} // namespace rilo
