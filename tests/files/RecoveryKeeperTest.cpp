#include "files/RecoveryKeeper.h"
#include "platform/model/ModelControls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

// A document as the keeper sees it: its text, file and format.
struct FakeDocument {
    QByteArray text;
    QString path;
    TextFormat format;
    RecoveryKeeper::Source source() {
        return [this] { return RecoverySource{text, path, format}; };
    }
};

class RecoveryKeeperTest : public ::testing::Test {
protected:
    void SetUp() override { make(dir.filePath(u"recovery"_qs)); }

    void make(const QString& folder, RecoveryTiming timing = {}) {
        keeper.reset();
        keeper = std::make_unique<RecoveryKeeper>(folder, timer, timing, [this] { return now; });
        keeper->onProblem = [this](const QString& message) { problems << message; };
    }
    void edit(FakeDocument& document, RecoveryKeeper::Key key, const QByteArray& typed) {
        document.text += typed;
        keeper->noteEdited(key, document.source());
    }
    // The clock moves on to `ms`; the timer fires as the event loop would,
    // and whatever it handed over is written.
    void at(qint64 ms) {
        now = ms;
        for (int round = 0; round < 1000 && timer.enabled(); ++round) {
            timer.fire();
            if (timer.interval() != 1) // no copy under way
                break;
        }
        keeper->waitForWrites();
    }
    QByteArray textIn(const QString& file) {
        const RecoveryRead read = readRecoveryFile(file);
        EXPECT_TRUE(read.ok()) << int(read.problem);
        return read.text;
    }
    QStringList files(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
    ModelTimer timer;
    qint64 now = 0;
    std::unique_ptr<RecoveryKeeper> keeper;
    QStringList problems;
};

// The file comes after a pause in typing, and while typing never pauses, at
// the latest half a minute after the first edit it does not hold.
TEST_F(RecoveryKeeperTest, WrittenAfterAPauseOrAtTheLatestAfterHalfAMinute) {
    FakeDocument pausing, typing;
    edit(pausing, 1, "a");
    edit(typing, 2, "b");
    at(1999);
    EXPECT_TRUE(keeper->fileOf(1).isEmpty());
    for (qint64 t = 500; t < 30000; t += 500) {
        edit(typing, 2, "b");
        at(t);
    }
    ASSERT_FALSE(keeper->fileOf(1).isEmpty());
    EXPECT_EQ(textIn(keeper->fileOf(1)), "a");
    EXPECT_TRUE(keeper->fileOf(2).isEmpty()) << "before half a minute";
    at(30000);
    ASSERT_FALSE(keeper->fileOf(2).isEmpty());
    EXPECT_EQ(textIn(keeper->fileOf(2)), typing.text);
    EXPECT_TRUE(keeper->idle());
    EXPECT_FALSE(timer.enabled()) << "the timer runs only while there is work";
}

TEST_F(RecoveryKeeperTest, FileHoldsTheTextFileFormatAndItsRunningOwner) {
    FakeDocument page;
    page.path = u"/home/user/ページ.html"_qs;
    page.format.encoding = encodings::Cp932;
    page.format.lineEnd = LineEnd::CrLf;
    edit(page, 7, "<p>あ</p>\r\n");
    at(2000);
    const QString file = keeper->fileOf(7);
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(u"ページ.html."_qs)) << file.toStdString();
    const RecoveryRead read = readRecoveryFile(file);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.text, page.text);
    EXPECT_EQ(read.header.path, page.path);
    EXPECT_EQ(read.header.format, page.format);
    EXPECT_EQ(read.header.processId, QCoreApplication::applicationPid());
    EXPECT_TRUE(writerStillRuns(read.header));
    EXPECT_TRUE(read.header.edited.isValid());

    // Later edits go to the same file.
    edit(page, 7, "more");
    at(5000);
    EXPECT_EQ(keeper->fileOf(7), file);
    EXPECT_EQ(textIn(file), page.text);
    EXPECT_EQ(files(QFileInfo(file).path()).size(), 1);
}

// Copied a piece a tick: an edit in the middle starts the copy again, so
// the file never holds half of one text and half of another.
TEST_F(RecoveryKeeperTest, AnEditDuringTheCopyStartsItAgain) {
    RecoveryTiming timing;
    timing.piece = 4;
    timing.copyBudgetMs = 0;
    make(dir.filePath(u"recovery"_qs), timing);
    FakeDocument page;
    edit(page, 1, "0123456789ab");
    now = 2000;
    timer.fire();
    EXPECT_EQ(timer.interval(), 1) << "the copy goes on at the next round";
    page.text.replace(0, 4, "WXYZ"); // the text changes under the copy
    keeper->noteEdited(1, page.source());
    at(2500);
    EXPECT_TRUE(keeper->fileOf(1).isEmpty() || !QFileInfo::exists(keeper->fileOf(1)))
        << "not due again until a pause after the last edit";
    at(4500);
    EXPECT_EQ(textIn(keeper->fileOf(1)), "WXYZ456789ab");
}

// Asked to end at once: what waits for its pause, or is half copied, is
// written before the call returns.
TEST_F(RecoveryKeeperTest, WrittenAtOnceWhenTheEditorMustEnd) {
    RecoveryTiming timing;
    timing.piece = 2;
    timing.copyBudgetMs = 0;
    make(dir.filePath(u"recovery"_qs), timing);
    FakeDocument waiting, halfCopied;
    edit(halfCopied, 1, "half copied");
    now = 2000;
    timer.fire();
    edit(waiting, 2, "waiting");
    EXPECT_TRUE(keeper->writeUnwrittenNow().isEmpty());
    EXPECT_EQ(textIn(keeper->fileOf(1)), "half copied");
    EXPECT_EQ(textIn(keeper->fileOf(2)), "waiting");
    EXPECT_TRUE(keeper->idle());
}

// A restored document takes its recovery file over: rewritten at once as
// this editor's, and gone when the document is saved.
TEST_F(RecoveryKeeperTest, ARestoredDocumentTakesItsFileOver) {
    const QString left = dir.filePath(u"recovery/left.rilo-recovery"_qs);
    RecoveryHeader header;
    header.time = QDateTime::currentDateTimeUtc();
    header.processId = qint64(1) << 22; // a process no longer there
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"recovery"_qs)));
    ASSERT_TRUE(writeRecoveryFile(left, header, "restored").ok());
    FakeDocument restored{"restored", {}, {}};
    keeper->adopt(5, left, restored.source());
    at(1);
    EXPECT_EQ(keeper->fileOf(5), left);
    const RecoveryRead read = readRecoveryFile(left);
    EXPECT_EQ(read.header.processId, QCoreApplication::applicationPid());
    EXPECT_EQ(read.text, "restored");
    keeper->noteSaved(5);
    keeper->waitForWrites();
    EXPECT_FALSE(QFileInfo::exists(left));
}

TEST_F(RecoveryKeeperTest, SavingOrClosingLeavesNoFile) {
    FakeDocument saved, closed, closedEarly;
    edit(saved, 1, "a");
    edit(closed, 2, "b");
    at(2000);
    const QString savedFile = keeper->fileOf(1), closedFile = keeper->fileOf(2);
    ASSERT_TRUE(QFileInfo::exists(savedFile));
    ASSERT_TRUE(QFileInfo::exists(closedFile));
    keeper->noteSaved(1);
    keeper->noteClosed(2);
    edit(closedEarly, 3, "c"); // closed before its first write
    keeper->noteClosed(3);
    at(10000);
    EXPECT_TRUE(files(dir.filePath(u"recovery"_qs)).isEmpty());
    EXPECT_TRUE(keeper->idle());

    // Edited again after the save: a file again.
    edit(saved, 1, "d");
    at(12000);
    const QString again = keeper->fileOf(1);
    EXPECT_EQ(textIn(again), "ad");

    // Closed as the editor ends: the removal is made before it has.
    keeper->noteClosed(1);
    keeper.reset();
    EXPECT_FALSE(QFileInfo::exists(again));
}

// A folder that cannot be made is said once, however many writes fail;
// once writing works again, a new failure is said again.
TEST_F(RecoveryKeeperTest, FolderThatCannotBeWrittenIsSaidOnceAndEditingGoesOn) {
    const QString blocker = dir.filePath(u"blocker"_qs);
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = blocker + u"/recovery"_qs;
    make(folder);
    FakeDocument a, b;
    edit(a, 1, "a");
    edit(b, 2, "b");
    at(2000);
    at(2250);
    edit(a, 1, "a");
    at(5000);
    at(5250);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0], RecoveryKeeper::folderProblem(folder, qt_error_string(ENOTDIR)));

    QFile::remove(blocker);
    edit(a, 1, "a");
    at(8000);
    EXPECT_EQ(textIn(keeper->fileOf(1)), "aaa");
    at(8250);
    EXPECT_EQ(problems.size(), 1);

    ASSERT_TRUE(QDir(dir.path()).rename(u"blocker"_qs, u"moved"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    edit(b, 2, "b");
    at(11000);
    at(11250);
    EXPECT_EQ(problems.size(), 2);
}

} // namespace
} // namespace rilo
