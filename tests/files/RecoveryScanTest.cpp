// What the next start finds in the recovery folder, and reading a recovery
// file back as a document.
#include "files/RecoveryCopies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

// No process has this number: the highest one a process may get is below it.
constexpr qint64 GoneProcess = qint64(1) << 22;

// Fixture: each test gets a fresh temporary directory with a "recovery" subfolder, and helpers
// write recovery files into it and change their bytes in place.
class RecoveryScanTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return folder.filePath(name); }
    // Fixes the format at CP932 with CRLF, so the second test can compare a recovered format
    // against header({}, 0).format; the process start is looked up for the given process id.
    RecoveryHeader header(const QString& path, qint64 process) const {
        RecoveryHeader h;
        h.path = path;
        h.format.encoding = encodings::Cp932;
        h.format.lineEnd = LineEnd::CrLf;
        h.time = QDateTime::currentDateTimeUtc();
        h.processId = process;
        h.processStart = processStartOf(process);
        return h;
    }
    // Writes through the real recovery writer, so each file has the layout the scan reads; the
    // header path is "/d/" plus the file name, which the tests check against what comes back.
    QString write(const QString& name, qint64 process, const QByteArray& text) {
        EXPECT_TRUE(writeRecoveryFile(file(name), header(u"/d/"_qs + name, process), text).ok());
        return file(name);
    }
    // Rewrites the whole file with the changed bytes; resize(0) before writing matters when the
    // change shrinks the data, as chop or replacing it with "<html>" does, since a write at offset
    // 0 alone would leave the old tail in place.
    void damage(const QString& path, const std::function<void(QByteArray&)>& change) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        change(bytes);
        f.resize(0);
        f.seek(0);
        f.write(bytes);
    }
    // File names only, sorted by name, so comparisons against sorted lists do not depend on
    // directory order.
    QStringList names(const QString& path) const {
        return QDir(path).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
    // Declared after dir, so dir is constructed first and its path exists when folder is built
    // from it.
    QDir folder{dir.filePath(u"recovery"_qs)};
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder.path())); }
};

// Offered: what an editor no longer running left. Not offered: this
// running editor's own files. Damaged files are moved aside and named;
// nothing is removed and nothing damaged is read as text.
TEST_F(RecoveryScanTest, OffersWhatNoRunningEditorOwnsAndSetsTheDamagedAside) {
    const QString left = write(u"left.html.rilo-recovery"_qs, GoneProcess, "left text");
    // Owned by this running test process, so the scan must neither offer it nor move it.
    write(u"own.html.rilo-recovery"_qs, QCoreApplication::applicationPid(), "own");
    // Dropping the last two bytes cuts the file short.
    damage(write(u"cut.html.rilo-recovery"_qs, GoneProcess, "cut text"),
           [](QByteArray& b) { b.chop(2); });
    // Rewrites the header's version to one the reader does not know.
    damage(write(u"newer.html.rilo-recovery"_qs, GoneProcess, "newer"),
           [](QByteArray& b) { b.replace("version: 2\n", "version: 9\n"); });
    damage(write(u"junk.html.rilo-recovery"_qs, GoneProcess, "junk"),
           [](QByteArray& b) { b = "<html>"; });

    const RecoveryScan scan = scanRecoveryFolder(folder.path());
    ASSERT_EQ(scan.offers.size(), 1u);
    EXPECT_EQ(scan.offers[0].file, left);
    EXPECT_EQ(scan.offers[0].header.path, u"/d/left.html.rilo-recovery"_qs);
    // "left text" is 9 bytes.
    EXPECT_EQ(scan.offers[0].textSize, 9);

    QStringList setAside;
    for (const FoundRecoveryCopy& copy : scan.setAside)
        setAside << copy.fileName;
    setAside.sort();
    const QStringList damaged = {u"cut.html.rilo-recovery"_qs, u"junk.html.rilo-recovery"_qs,
                                 u"newer.html.rilo-recovery"_qs};
    EXPECT_EQ(setAside, damaged);
    // Each damaged file has been moved into the damaged folder, and the main folder keeps only the
    // offered file and this process's own file.
    EXPECT_EQ(names(damagedRecoveryFolder(folder.path())), damaged);
    EXPECT_EQ(names(folder.path()),
              (QStringList{u"left.html.rilo-recovery"_qs, u"own.html.rilo-recovery"_qs}));
}

TEST_F(RecoveryScanTest, ReadsADocumentBackOrSetsItAsideWhenItsTextDoesNotCheck) {
    const QByteArray text = "<p>あ</p>\r\ntyped";
    const QString good = write(u"good.rilo-recovery"_qs, GoneProcess, text);
    const std::optional<RecoveredDocument> document = recoverDocument(good);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->utf8, text);
    EXPECT_EQ(document->path, u"/d/good.rilo-recovery"_qs);
    // The format comes from the fixture, CP932 with CRLF; the empty path and process 0 do not
    // change it.
    EXPECT_EQ(document->format, header({}, 0).format);

    // Changing the last text byte keeps the size and the header intact, so the failure comes from
    // checking the text.
    damage(good, [](QByteArray& b) { b[b.size() - 1] = 'X'; });
    RecoveryRead read;
    EXPECT_FALSE(recoverDocument(good, &read));
    EXPECT_EQ(read.problem, RecoveryProblem::Corrupt);
    EXPECT_TRUE(read.text.isEmpty());
    EXPECT_EQ(names(damagedRecoveryFolder(folder.path())), QStringList{u"good.rilo-recovery"_qs});
}

TEST_F(RecoveryScanTest, DiscardRemovesTheOfferedFilesOnly) {
    write(u"a.rilo-recovery"_qs, GoneProcess, "a");
    write(u"b.rilo-recovery"_qs, GoneProcess, "b");
    const RecoveryScan scan = scanRecoveryFolder(folder.path());
    ASSERT_EQ(scan.offers.size(), 2u);
    // Written after the scan, so it is not among the offers and must still be there after the
    // discard.
    write(u"c.rilo-recovery"_qs, GoneProcess, "c"); // came after the scan
    EXPECT_TRUE(discardRecoveryFiles(scan.offers).isEmpty());
    EXPECT_EQ(names(folder.path()), QStringList{u"c.rilo-recovery"_qs});
}

} // namespace
} // namespace rilo
