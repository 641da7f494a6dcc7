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
        ASSERT_TRUE(openThroughDialog(page));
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

// Ending without questions writes what the recovery file does not hold yet,
// with the document's file and format; the file itself stays as it was.
TEST_F(RecoveryCopiesTest, AnEditedDocumentIsKeptWithItsFileAndFormat) {
    active().setSelStart(3);
    active().type(u"い"_qs);
    const RecoveryOutcome kept = form->endWithoutQuestions();
    ASSERT_EQ(kept.kind, RecoveryOutcome::Kind::Written) << kept.systemMessage.toStdString();
    ASSERT_EQ(copies().size(), 1);
    const QString file = QDir(startup.recoveryFolder).filePath(copies().first());
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(u"ページ.html."_qs));
    EXPECT_TRUE(file.endsWith(u".rilo-recovery"_qs));

    const RecoveryRead read = readRecoveryFile(file);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.text, u"<p>いあ</p>\n"_qs.toUtf8());
    EXPECT_EQ(read.header.path, page);
    EXPECT_EQ(read.header.format.encoding, u"Shift_JIS"_qs);
    EXPECT_EQ(read.header.format.lineEnd, LineEnd::Lf);
    EXPECT_LE(qAbs(read.header.time.secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(pageBytes(), PageBytes);
    EXPECT_TRUE(document().modified());
}

TEST_F(RecoveryCopiesTest, AFolderThatCannotBeMadeIsAFailureWithItsReason) {
    // A file where the state folder should be; root cannot get past it either.
    QFile blocker(state.filePath(u"rilo-html"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    active().type(u"x"_qs);

    // Ending without questions then stays: nothing written, the document kept.
    const RecoveryOutcome kept = form->endWithoutQuestions();
    EXPECT_EQ(kept.kind, RecoveryOutcome::Kind::Failed);
    EXPECT_EQ(kept.systemMessage, qt_error_string(ENOTDIR));
    EXPECT_FALSE(QFileInfo::exists(settingsFilePath(programDir.path(), startup.userConfigFolder)));
    EXPECT_TRUE(document().modified());
    EXPECT_TRUE(messages().shown.empty());
    const QString told = messages::recoveryCopyFailed(kept);
    EXPECT_TRUE(told.contains(kept.systemMessage));
    EXPECT_TRUE(told.contains(startup.recoveryFolder));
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

// Closing the window with いいえ lets the edits go, and their recovery file
// with them; a save does the same for its document.
TEST_F(RecoveryCopiesTest, NoAtClosingLeavesNoRecoveryFile) {
    active().type(u"x"_qs);
    ASSERT_EQ(form->endWithoutQuestions().kind, RecoveryOutcome::Kind::Written);
    ASSERT_EQ(copies().size(), 1);
    start();
    ASSERT_TRUE(openThroughDialog(page));
    active().type(u"y"_qs);
    messages().answers = {MessageBox::Answer::No};
    ASSERT_TRUE(window().close());
    form.reset();
    // The file of the run before is an earlier editor's: it stays for the
    // next start to offer.
    EXPECT_EQ(copies().size(), 1);
}

} // namespace
} // namespace rilo::test
