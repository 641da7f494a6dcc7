// At start: the recovery files left by an editor that ended are offered,
// and what the user chooses is done, and only that.
#include "ui/RecoveryAtStart.h"
#include "files/DocumentMessages.h"
#include "platform/model/ModelToolkit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

// 1 << 22 is 4194304; it is stamped as the process id into every header that write() produces.
constexpr qint64 GoneProcess = qint64(1) << 22; // above any process number

class RecoveryAtStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // QTemporaryDir creates only its top folder, so the recovery subfolder is made here.
        ASSERT_TRUE(QDir().mkpath(folder));
        owner->show();
    }
    // Writes a recovery file named after name plus ".rilo-recovery", whose header records the path
    // /d/name, Cp932 and LF, and returns the file's path.
    QString write(const QString& name, const QByteArray& text) {
        RecoveryHeader header;
        header.path = u"/d/"_qs + name;
        header.format.encoding = encodings::Cp932;
        header.format.lineEnd = LineEnd::Lf;
        header.time = QDateTime::currentDateTimeUtc();
        header.processId = GoneProcess;
        const QString file = QDir(folder).filePath(name + u".rilo-recovery"_qs);
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(writeRecoveryFile(file, header, text).ok());
        return file;
    }
    QStringList files() const { return QDir(folder).entryList(QDir::Files); }
    ModelMessageBox& messages() { return tk.messageBox_; }

    // Members are initialised in declaration order: dir before folder, tk before owner, and owner
    // and opened before recovery, which holds references to them.
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"recovery"_qs);
    ModelToolkit tk;
    std::unique_ptr<Window> owner = tk.createWindow(WindowKind::Main);
    std::vector<std::pair<RecoveredDocument, QString>> opened;
    RecoveryAtStart recovery{tk, *owner, folder,
                             [this](const RecoveredDocument& d, const QString& f) {
                                 opened.push_back({d, f});
                             }};
};

TEST_F(RecoveryAtStartTest, NothingToOfferShowsNothing) {
    EXPECT_FALSE(recovery.offer());
    EXPECT_TRUE(messages().shown.empty());
    // No dialog window is created when there is nothing to offer.
    EXPECT_EQ(recovery.dialog.window, nullptr);
}

// 復元 opens each document with its text, file and format, and leaves its
// recovery file for the document to take over; a damaged file is named,
// moved aside and never opened.
TEST_F(RecoveryAtStartTest, RestoreOpensEachDocumentAndNamesTheDamagedOnes) {
    const QString a = write(u"a.html"_qs, "<p>a</p>\ntyped");
    write(u"cut.html"_qs, "cut short");
    // Setting the length to 100 bytes makes the file unreadable as a recovery file, so only a is
    // listed.
    QFile::resize(QDir(folder).filePath(u"cut.html.rilo-recovery"_qs), 100);
    ASSERT_TRUE(recovery.offer());
    ASSERT_EQ(messages().shown.size(), 1u) << "the damaged file is named";
    EXPECT_TRUE(messages().shown[0].text.contains(u"cut.html.rilo-recovery"_qs));
    ASSERT_EQ(recovery.dialog.list->count(), 1);

    recovery.dialog.restoreButton->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first.utf8, "<p>a</p>\ntyped");
    EXPECT_EQ(opened[0].first.path, u"/d/a.html"_qs);
    EXPECT_EQ(opened[0].first.format.encoding, encodings::Cp932);
    EXPECT_EQ(opened[0].first.format.lineEnd, LineEnd::Lf);
    EXPECT_EQ(opened[0].second, a);
    // The damaged file is gone from the folder, and a's file stays for its document.
    EXPECT_EQ(files(), QStringList{u"a.html.rilo-recovery"_qs});
}

// Damaged after it was listed: named and set aside, the others open.
TEST_F(RecoveryAtStartTest, AFileDamagedSinceItWasListedIsNamedNotOpened) {
    write(u"a.html"_qs, "a");
    const QString b = write(u"b.html"_qs, "b");
    ASSERT_TRUE(recovery.offer());
    QFile f(b);
    // One byte is appended after the listing, so the file is damaged only by the time it is
    // restored.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x");
    f.close();
    recovery.dialog.restoreButton->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first.utf8, "a");
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(u"b.html.rilo-recovery"_qs));
    EXPECT_EQ(files(), QStringList{u"a.html.rilo-recovery"_qs});
}

TEST_F(RecoveryAtStartTest, DiscardRemovesAfterYesAndLaterKeepsEverything) {
    write(u"a.html"_qs, "a");
    ASSERT_TRUE(recovery.offer());
    // Later opens nothing and keeps the file, so a second offer lists it again.
    recovery.dialog.laterButton->click();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(files().size(), 1);

    ASSERT_TRUE(recovery.offer());
    // After No the file stays; the same dialog then gets Yes, and the file is removed.
    messages().answers = {MessageBox::Answer::No};
    recovery.dialog.discardButton->click();
    EXPECT_EQ(files().size(), 1);
    messages().answers = {MessageBox::Answer::Yes};
    recovery.dialog.discardButton->click();
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace rilo
