// Saves that fail: a full disk, a size limit, a device that fails at any
// step, a process killed mid-save. The old file must stay whole, no
// temporary file may be left, and the reason must be the system's.
#include "document/DocumentFile.h"
#include "platform/AtomicFile.h"
#include "support/SmallDisk.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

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
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

// A document a little under and one well over the 16 KB that a buffered
// writer holds back until its final flush.
QByteArray documentOf(qsizetype size) {
    QByteArray text;
    while (text.size() < size)
        text += "<p>line " + QByteArray::number(text.size()) + "</p>\r\n";
    text.truncate(size - 2);
    return text;
}
const qsizetype DocumentSizes[] = {10750, 200000};

// Both ways a document is saved: from the box's bytes and through the writer.
SaveResult saveHeld(const QString& path, const QByteArray& text) {
    return *saveHeldDocument(path, text, TextFormat{});
}
SaveResult saveEncoded(const QString& path, const QByteArray& text) {
    return replaceFile(path, encodeDocument(QString::fromUtf8(text), TextFormat{}).bytes);
}
using Save = SaveResult (*)(const QString&, const QByteArray&);
const Save Saves[] = {saveHeld, saveEncoded};

TEST(SaveFailures, AFailureAtAnyStepKeepsTheOldFileAndGivesTheSystemsReason) {
    const std::pair<WriteStep, int> faults[] = {
        {WriteStep::Open, EACCES},   {WriteStep::Write, ENOSPC},   {WriteStep::Sync, EIO},
        {WriteStep::Commit, EDQUOT}, {WriteStep::SyncFolder, EIO},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.html"_qs);
    for (const qsizetype size : DocumentSizes)
        for (const Save save : Saves)
            for (const auto& [step, code] : faults) {
                const QByteArray old = "old content\r\n";
                put(path, old);
                SaveResult result;
                {
                    WriteFault fault(step, code);
                    result = save(path, documentOf(size));
                }
                SCOPED_TRACE(testing::Message() << "step " << int(step) << ", " << size);
                EXPECT_EQ(result.problem, SaveProblem::WriteFailed);
                EXPECT_EQ(result.systemMessage, qt_error_string(code));
                // After the rename the new content is in place, whole; the
                // failure is still reported because it may not be on disk.
                const QByteArray expected = step == WriteStep::SyncFolder ? documentOf(size) : old;
                EXPECT_TRUE(contentOf(path) == expected);
                EXPECT_EQ(entriesOf(dir.path()), QStringList{u"a.html"_qs});
            }
}

// The system calls run and report an error, as a failing device reports a
// write it lost: each result must be checked, the file's sync and the
// folder's included.
TEST(SaveFailures, AnErrorThatASystemCallReportsIsNotIgnored) {
    const std::pair<WriteStep, int> faults[] = {
        {WriteStep::Write, EIO},
        {WriteStep::Sync, EIO},
        {WriteStep::Commit, EDQUOT}, // the close, where NFS reports a lost write
        {WriteStep::SyncFolder, EIO},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.html"_qs);
    for (const Save save : Saves)
        for (const auto& [step, code] : faults) {
            const QByteArray old = "old content\r\n";
            put(path, old);
            SaveResult result;
            {
                WriteFault fault(step, code, WriteFault::AfterCall);
                result = save(path, documentOf(DocumentSizes[0]));
            }
            SCOPED_TRACE(testing::Message() << "step " << int(step));
            EXPECT_EQ(result.problem, SaveProblem::WriteFailed);
            EXPECT_EQ(result.systemMessage, qt_error_string(code));
            const QByteArray expected =
                step == WriteStep::SyncFolder ? documentOf(DocumentSizes[0]) : old;
            EXPECT_TRUE(contentOf(path) == expected);
            EXPECT_EQ(entriesOf(dir.path()), QStringList{u"a.html"_qs});
        }
}

TEST(SaveFailures, AFullDiskKeepsTheOldFileWhole) {
    for (const qsizetype size : DocumentSizes)
        for (const Save save : Saves) {
            test::SmallDisk disk(512);
            if (!disk.mounted())
                GTEST_SKIP() << "mounting a small disk needs root";
            const QString path = disk.path(u"a.html"_qs);
            const QByteArray old = documentOf(size);
            put(path, old);
            disk.fill(4096);

            const SaveResult result = save(path, documentOf(size + 1));

            EXPECT_EQ(result.problem, SaveProblem::WriteFailed);
            EXPECT_EQ(result.systemMessage, qt_error_string(ENOSPC));
            EXPECT_TRUE(contentOf(path) == old) << size;
            EXPECT_EQ(disk.entries(), QStringList{u"a.html"_qs});
        }
}

// Unless the writer ignores SIGXFSZ, a write past the limit ends the test
// program (ctest runs each test in a process of its own).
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

TEST(SaveFailures, ASizeLimitIsAWriteErrorNotTheEndOfTheProgram) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.html"_qs);
    for (const qsizetype size : DocumentSizes)
        for (const Save save : Saves) {
            put(path, "old");
            SaveResult result;
            {
                FileSizeLimit limit(4096);
                result = save(path, documentOf(size));
            }
            EXPECT_EQ(result.systemMessage, qt_error_string(EFBIG));
            EXPECT_EQ(contentOf(path), "old");
            EXPECT_EQ(entriesOf(dir.path()), QStringList{u"a.html"_qs});
        }
}

// A process that saves two contents in turn, killed at random moments: the
// file is always one of them, whole.
TEST(SaveFailures, AKilledSaveLeavesTheWholeOldOrTheWholeNewFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.html"_qs);
    const QByteArray first = QByteArray(20 << 20, 'a');
    const QByteArray second = QByteArray(20 << 20, 'b');
    put(path, first);
    for (int run = 0; run < 12; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                saveHeldDocument(path, i % 2 == 0 ? second : first, TextFormat{});
        }
        ::usleep(QRandomGenerator::global()->bounded(20000, 400000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const QByteArray now = contentOf(path);
        EXPECT_TRUE(now == first || now == second)
            << "run " << run << ": " << now.size() << " bytes";
    }
}

} // namespace
} // namespace rilo
