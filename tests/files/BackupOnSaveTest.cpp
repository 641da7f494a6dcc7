// A save keeps the version it replaces, as the options say.
#include "files/DocumentMessages.h"
#include "settings/EditorOptions.h"
#include "settings/SettingsFile.h"
#include "support/EditorFixture.h"

#include <QDir>
#include <QFile>

namespace rilo::test {
namespace {

class BackupOnSaveTest : public EditorFixture {
protected:
    QString path(const QString& name) const { return programDir.filePath(name); }
    void put(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray contentOf(const QString& file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Starts the editor with the backup options in its options file, and
    // opens page.html, edited.
    void startWith(const BackupPolicy& policy) {
        EditorOptions options;
        options.backup = policy;
        ASSERT_TRUE(writeEditorOptions(optionsFile(), options));
        start();
        put(page, "old");
        ASSERT_TRUE(openThroughDialog(page));
        active().setSelStart(3);
        active().type(u" new"_qs);
    }
    QString optionsFile() {
        return optionsFilePath(settingsFilePath(programDir.path(), startup.userConfigFolder));
    }

    const QString page = path(u"page.html"_qs);
};

TEST_F(BackupOnSaveTest, TheOptionsFileSaysWhereTheReplacedVersionIsKept) {
    const BackupPolicy policy{BackupPlace::Folder, path(u"backups"_qs), 2};
    startWith(policy);
    choose(u"saveItem"_qs);
    EXPECT_TRUE(messages().shown.empty());
    EXPECT_EQ(contentOf(page), "old new");
    EXPECT_EQ(contentOf(backupPathFor(page, policy)), "old");
    active().type(u"er"_qs);
    choose(u"saveItem"_qs);
    EXPECT_EQ(contentOf(backupPathFor(page, policy)), "old new");
    EXPECT_EQ(contentOf(backupPathFor(page, policy, 2)), "old");

    // Closing the window keeps the options it does not change.
    choose(u"exitItem"_qs);
    EXPECT_EQ(readEditorOptions(optionsFile()).backup, policy);
}

// The save question over a failed backup: Cancel keeps the file and the
// edits as they were; OK saves without the backup.
TEST_F(BackupOnSaveTest, ABackupThatFailsAsksAndTheFileIsNeverLost) {
    put(path(u"blocker"_qs), "");
    const QString folder = path(u"blocker/backups"_qs);
    startWith({BackupPlace::Folder, folder, 1});
    const QString backup = backupPathFor(page, {BackupPlace::Folder, folder, 1});
    const QString question = messages::backupFailureQuestion(backup, qt_error_string(ENOTDIR));

    messages().answers = {MessageBox::Answer::Cancel};
    choose(u"saveItem"_qs);
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].text, question);
    EXPECT_EQ(messages().shown[0].style,
              (ModelMessageBox::Style{MessageBox::Buttons::OkCancel, MessageBox::Icon::Exclamation,
                                      MessageBox::DefaultButton::Second}));
    EXPECT_EQ(contentOf(page), "old");
    EXPECT_TRUE(document().modified());

    messages().answers = {MessageBox::Answer::Ok};
    choose(u"saveItem"_qs);
    EXPECT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(contentOf(page), "old new");
    EXPECT_FALSE(document().modified());
}

// A save that asks its own question first keeps one backup, whatever path
// the write then takes.
TEST_F(BackupOnSaveTest, ASaveThatAsksKeepsOneBackup) {
    const BackupPolicy policy{BackupPlace::Beside, {}, 3};
    startWith(policy);
    put(page, "changed by another program");
    messages().answers = {MessageBox::Answer::Ok}; // write over it
    choose(u"saveItem"_qs);
    EXPECT_EQ(contentOf(page), "old new");
    EXPECT_EQ(contentOf(backupPathFor(page, policy)), "changed by another program");
    EXPECT_FALSE(QFile::exists(backupPathFor(page, policy, 2)));
}

} // namespace
} // namespace rilo::test
