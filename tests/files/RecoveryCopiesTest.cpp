#include "files/RecoveryCopies.h"
#include "files/DocumentMessages.h"
#include "settings/EditorOptions.h"
#include "settings/SettingsFile.h"
#include "support/Bytes.h"
#include "support/EditorFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace rilo::test {
namespace {

// The editor on the model toolkit with a recovery folder in a folder of its
// own, and a CP932 page with LF line ends to edit.
class RecoveryCopiesTest : public EditorFixture {
protected:
    void SetUp() override {
        startup.recoveryFolder = state.filePath(u"rilo-html/recovery"_qs);
        start();
        page = state.filePath(u"ページ.html"_qs);
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PageBytes);
        f.close();
        ASSERT_TRUE(form->files.openPath(page));
    }
    QStringList copies() const {
        return QDir(startup.recoveryFolder).entryList(QDir::Files | QDir::Hidden);
    }
    QByteArray pageBytes() const {
        QFile f(page);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static inline const QByteArray PageBytes = B("<p>\x82\xa0</p>\n");
    QTemporaryDir state;
    QString page;
};

TEST_F(RecoveryCopiesTest, AnEditedDocumentIsCopiedWithItsFileAndFormat) {
    // Unedited: no copy, and no folder made for one.
    EXPECT_EQ(form->recovery.keep(form->document()).kind, RecoveryOutcome::Kind::NotNeeded);
    EXPECT_FALSE(QFileInfo::exists(startup.recoveryFolder));

    active().setSelStart(3);
    active().type(u"い"_qs);
    const RecoveryOutcome kept = form->recovery.keep(form->document());
    ASSERT_EQ(kept.kind, RecoveryOutcome::Kind::Written) << kept.systemMessage.toStdString();
    EXPECT_EQ(QFileInfo(kept.path).absolutePath(), startup.recoveryFolder);
    EXPECT_TRUE(QFileInfo(kept.path).fileName().startsWith(u"ページ.html."_qs));
    EXPECT_TRUE(kept.path.endsWith(u".rilo-recovery"_qs));

    const RecoveryRead read = readRecoveryFile(kept.path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.text, u"<p>いあ</p>\n"_qs.toUtf8());
    EXPECT_EQ(read.header.path, page);
    EXPECT_EQ(read.header.format.encoding, u"Shift_JIS"_qs);
    EXPECT_EQ(read.header.format.lineEnd, LineEnd::Lf);
    EXPECT_LE(qAbs(read.header.time.secsTo(QDateTime::currentDateTimeUtc())), 60);

    // The document's copy is written again under its name, not beside it;
    // the file and the document stay as they were.
    active().type(u"う"_qs);
    EXPECT_EQ(form->recovery.keep(form->document()).path, kept.path);
    EXPECT_EQ(copies().size(), 1);
    EXPECT_EQ(readRecoveryFile(kept.path).text, u"<p>いうあ</p>\n"_qs.toUtf8());
    EXPECT_EQ(pageBytes(), PageBytes);
    EXPECT_TRUE(form->document().modified());
}

TEST_F(RecoveryCopiesTest, AFolderThatCannotBeMadeIsAFailureWithItsReason) {
    // A file where the state folder should be; root cannot get past it either.
    QFile blocker(state.filePath(u"rilo-html"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    active().type(u"x"_qs);

    const RecoveryOutcome kept = form->recovery.keep(form->document());
    EXPECT_EQ(kept.kind, RecoveryOutcome::Kind::Failed);
    EXPECT_EQ(kept.systemMessage, qt_error_string(ENOTDIR));
    const QString told = messages::recoveryCopyFailed(kept);
    EXPECT_TRUE(told.contains(kept.systemMessage));
    EXPECT_TRUE(told.contains(startup.recoveryFolder));

    // Ending without questions then stays: nothing written, the document kept.
    EXPECT_EQ(form->endWithoutQuestions().kind, RecoveryOutcome::Kind::Failed);
    EXPECT_FALSE(QFileInfo::exists(settingsFilePath(programDir.path(), startup.userConfigFolder)));
    EXPECT_TRUE(form->document().modified());
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(RecoveryCopiesTest, EndingWithoutQuestionsKeepsTheCopyAndWritesWhatExitWrites) {
    active().type(u"x"_qs);
    const QString settings = settingsFilePath(programDir.path(), startup.userConfigFolder);
    ASSERT_FALSE(QFileInfo::exists(settings));

    EXPECT_EQ(form->endWithoutQuestions().kind, RecoveryOutcome::Kind::Written);
    EXPECT_EQ(copies().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(settings));
    EXPECT_TRUE(QFileInfo::exists(optionsFilePath(settings)));
    EXPECT_TRUE(messages().shown.empty());
    EXPECT_EQ(pageBytes(), PageBytes);
}

TEST_F(RecoveryCopiesTest, TheNextStartNamesEveryCopyAndRemovesNone) {
    active().type(u"x"_qs);
    const QString written = form->recovery.keep(form->document()).path;
    const QString damaged = startup.recoveryFolder + u"/無題.20240101-000000-1.rilo-recovery"_qs;
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a copy");
    f.close();

    start();
    form->tellRecoveryCopiesFound();
    ASSERT_EQ(messages().shown.size(), 1u);
    const QString told = messages().shown[0].text;
    EXPECT_TRUE(told.contains(startup.recoveryFolder));
    EXPECT_TRUE(told.contains(QFileInfo(written).fileName()));
    EXPECT_TRUE(told.contains(page));
    EXPECT_TRUE(told.contains(QFileInfo(damaged).fileName()));
    EXPECT_TRUE(told.contains(u"壊れている"_qs));
    EXPECT_EQ(copies().size(), 2);

    // An empty folder, or none, is not worth a word.
    QDir(startup.recoveryFolder).removeRecursively();
    form->tellRecoveryCopiesFound();
    EXPECT_EQ(messages().shown.size(), 1u);
}

} // namespace
} // namespace rilo::test
