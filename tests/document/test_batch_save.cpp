// Several files replaced together, their syncs overlapping: a file that
// cannot be written keeps its old bytes and says why, and the others are
// written all the same.
#include "document/DocumentFile.h"
#include "platform/AtomicFile.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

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
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// Forty pages in two folders, each "old <n>", to be made "new <n>".
struct Site {
    QTemporaryDir dir;
    std::vector<FileReplacement> writes;
    Site() {
        QDir(dir.path()).mkpath(u"sub"_qs);
        for (int i = 0; i < 40; ++i) {
            const QString path = dir.filePath((i % 2 ? u"sub/p%1.html"_qs : u"p%1.html"_qs).arg(i));
            put(path, "old " + QByteArray::number(i));
            writes.push_back({path, "new " + QByteArray::number(i)});
        }
    }
};

TEST(BatchSave, AFileThatCannotBeWrittenKeepsItsBytesWhileTheOthersAreWritten) {
    Site site;
    // Past the size limit of the process.
    const QString big = site.writes[7].path;
    site.writes[7].bytes = QByteArray(100000, 'x');
    // On a full disk, when one can be mounted.
    test::SmallDisk disk(64);
    if (disk.mounted()) {
        put(disk.path(u"full.html"_qs), "old full");
        disk.fill(0);
        // Under the size limit: the disk is what stops it.
        site.writes.push_back({disk.path(u"full.html"_qs), QByteArray(2000, 'y')});
    }

    std::vector<SaveResult> results;
    {
        FileSizeLimit limit(4096);
        results = replaceFiles(site.writes);
    }

    ASSERT_EQ(results.size(), site.writes.size());
    for (std::size_t i = 0; i < 40; ++i) {
        if (i == 7)
            continue;
        EXPECT_TRUE(results[i].ok()) << i;
        EXPECT_EQ(contentOf(site.writes[i].path), site.writes[i].bytes);
    }
    EXPECT_EQ(results[7].problem, SaveProblem::WriteFailed);
    EXPECT_EQ(results[7].systemMessage, qt_error_string(EFBIG));
    EXPECT_EQ(contentOf(big), "old 7");
    if (disk.mounted()) {
        EXPECT_EQ(results.back().systemMessage, qt_error_string(ENOSPC));
        EXPECT_EQ(contentOf(disk.path(u"full.html"_qs)), "old full");
        EXPECT_EQ(disk.entries(), QStringList{u"full.html"_qs});
    }
    EXPECT_EQ(entriesOf(site.dir.path()).size(), 21) << "no temporary file is left";
}

TEST(BatchSave, AFailureBeforeTheRenamesKeepsEveryFile) {
    for (const WriteStep step : {WriteStep::Sync, WriteStep::Write}) {
        Site site;
        std::vector<SaveResult> results;
        {
            WriteFault fault(step, EIO, WriteFault::AfterCall);
            results = replaceFiles(site.writes);
        }
        for (std::size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(results[i].systemMessage, qt_error_string(EIO));
            EXPECT_EQ(contentOf(site.writes[i].path), "old " + QByteArray::number(int(i)));
        }
        EXPECT_EQ(entriesOf(site.dir.path()).size(), 21);
    }
}

TEST(BatchSave, AFolderThatCannotBeSyncedReportsItsFiles) {
    Site site;
    std::vector<SaveResult> results;
    {
        WriteFault fault(WriteStep::SyncFolder, EIO);
        results = replaceFiles(site.writes);
    }
    // The new content is in place but not known to be on disk: said so.
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].systemMessage, qt_error_string(EIO));
        EXPECT_EQ(contentOf(site.writes[i].path), site.writes[i].bytes);
    }
}

} // namespace
} // namespace rilo
