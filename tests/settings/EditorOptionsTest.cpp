// The options file beside st.dat.
#include "settings/EditorOptions.h"
#include "support/SmallDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

TEST(EditorOptions, RoundTripsThroughTheIniFile) {
    QTemporaryDir dir;
    // The options file takes the place of st.dat in the same folder. The "rilo" folder is not made
    // here, so the write must make it.
    const QString path = optionsFilePath(dir.filePath(QStringLiteral("rilo/st.dat")));
    EXPECT_EQ(path, dir.filePath(QStringLiteral("rilo/options.ini")));
    EditorOptions options;
    options.colouring = false;
    options.lineNumbers = true;
    options.autoIndent = false;
    options.folding = true;
    options.outputHeight = 3000;
    // Each name holds something that ini syntax or the way it is read could change: commas,
    // quotes, semicolons, a hash, backslashes, edge spaces, an @String( form, a tab, a newline, a
    // control character and a letter outside the basic plane. Every one must read back unchanged.
    options.recentFiles = {
        QStringLiteral("/d/日本語 a,b.html"), QStringLiteral("/d/x=\"y\".txt"),
        QStringLiteral("/d/a;b #c\\d.txt"),   QStringLiteral(" /lead and trail "),
        QStringLiteral("@String(x)"),         QStringLiteral("/d/tab\tF\nnew\u0001A.txt"),
        QStringLiteral("/d/\U0001F600.html")};
    options.restoreSession = true;
    // A folder backup whose path has a comma and non-ASCII letters; the second round checks the
    // Beside place, with no folder, at MostKept.
    options.backup = {BackupPlace::Folder, QStringLiteral("/home/u/バックアップ, old"), 5};
    ASSERT_TRUE(writeEditorOptions(path, options));
    EXPECT_EQ(readEditorOptions(path), options);
    options.backup = {BackupPlace::Beside, {}, BackupPolicy::MostKept};
    ASSERT_TRUE(writeEditorOptions(path, options));
    EXPECT_EQ(readEditorOptions(path), options);
}

// The file is replaced only once the new one is whole: a disk too full for
// it leaves the old options as they were, and the failure is reported.
TEST(EditorOptions, AFullDiskKeepsTheOldFileWhole) {
    test::SmallDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    const QString path = disk.path(QStringLiteral("options.ini"));
    EditorOptions old;
    for (int i = 0; i < 200; ++i)
        old.recentFiles << QStringLiteral("/home/user/サイト/page%1.html").arg(i);
    ASSERT_TRUE(writeEditorOptions(path, old));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = file.readAll();
    file.close();
    // The old file spans more than two 4096-byte blocks, and the new one is longer still. Even
    // 8192 free bytes cannot hold it, though they could hold part of it.
    ASSERT_GT(oldBytes.size(), 2 * 4096);

    EditorOptions changed = old;
    changed.recentFiles.prepend(QStringLiteral("/home/user/new.html"));
    for (const qint64 free : {0, 4096, 8192}) {
        SCOPED_TRACE(free);
        disk.fill(free);
        EXPECT_FALSE(writeEditorOptions(path, changed));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == oldBytes);
        file.close();
        EXPECT_EQ(readEditorOptions(path), old);
        // Only options.ini is on the disk: a failed write leaves no partial or temporary file
        // behind.
        EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("options.ini")});
    }
}

TEST(EditorOptions, MissingOrUnreadableValuesTakeTheDefaults) {
    QTemporaryDir dir;
    // A missing file and an empty path both read as the defaults; an empty path has no options
    // file and cannot be written.
    EXPECT_EQ(readEditorOptions(dir.filePath(QStringLiteral("none.ini"))), EditorOptions{});
    EXPECT_EQ(readEditorOptions(QString()), EditorOptions{});
    EXPECT_EQ(optionsFilePath(QString()), QString());
    EXPECT_FALSE(writeEditorOptions(QString(), EditorOptions{}));

    const QString path = dir.filePath(QStringLiteral("bad.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "maybe" and an empty value do not read, so colouring and lineNumbers keep their defaults.
    // size=3 announces three recent files, but only the one with a path is kept.
    f.write("[view]\ncolouring=maybe\nlineNumbers=\n\xff\xfe garbage\n[recentFiles]\nsize=3\n"
            "1\\path=/a.html\n");
    f.close();
    const EditorOptions read = readEditorOptions(path);
    EXPECT_TRUE(read.colouring);
    EXPECT_FALSE(read.lineNumbers);
    EXPECT_EQ(read.recentFiles, QStringList{QStringLiteral("/a.html")});

    // Backups: a place or a number that does not read, or a backup folder
    // that names no folder, keep nothing and one version.
    const struct {
        const char* ini;
        BackupPolicy policy;
    } backups[] = {
        {"[backup]\nplace=Beside\nkept=3\n", {BackupPlace::Beside, {}, 3}},
        {"[backup]\nplace=elsewhere\nkept=3\n", {BackupPlace::None, {}, 3}},
        {"[backup]\nplace=beside\nkept=0\n", {BackupPlace::Beside, {}, 1}},
        {"[backup]\nplace=beside\nkept=100\n", {BackupPlace::Beside, {}, 1}},
        {"[backup]\nplace=folder\nfolder=backups\n", {BackupPlace::None, u"backups"_qs, 1}},
        {"[backup]\nplace=folder\n", {BackupPlace::None, {}, 1}},
    };
    for (const auto& c : backups) {
        SCOPED_TRACE(c.ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.ini);
        f.close();
        EXPECT_EQ(readEditorOptions(path).backup, c.policy);
    }
}

} // namespace
} // namespace rilo
