#include "document/RecoveryFile.h"
#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace rilo {
namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

RecoveryHeader sampleHeader() {
    RecoveryHeader header;
    // A name that needs the header's escapes: a line end, a percent sign,
    // a colon and a space, and bytes outside ASCII.
    header.path = u"/home/ユーザー/my page: 100%\n.html"_qs;
    header.format.encoding = u"Shift_JIS"_qs;
    header.format.lineEnd = LineEnd::Lf;
    header.time = QDateTime::fromString(u"2024-05-06T07:08:09.123Z"_qs, Qt::ISODateWithMs);
    header.processId = 4242;
    header.processStart = "boot-id/12345";
    header.edited = QDateTime::fromString(u"2024-05-06T07:08:07.5Z"_qs, Qt::ISODateWithMs);
    return header;
}

// Text with every line end, a NUL and characters of each UTF-8 length.
const char SampleBytes[] = "<p>日本語</p>\r\na\rb\n\0c é😀\n\n";
const QByteArray SampleText(SampleBytes, sizeof SampleBytes - 1);

// A document never saved: no path, and the format of a new one with a mark.
RecoveryHeader untitledHeader() {
    RecoveryHeader header = sampleHeader();
    header.path.clear();
    header.format = TextFormat{};
    header.format.bom = true;
    return header;
}

class RecoveryFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(RecoveryFileTest, TextAndHeaderComeBackAsWritten) {
    for (const RecoveryHeader& header : {sampleHeader(), untitledHeader()}) {
        const QString file = path(u"a.rilo-recovery"_qs);
        ASSERT_TRUE(writeRecoveryFile(file, header, SampleText).ok());

        const RecoveryRead whole = readRecoveryFile(file);
        ASSERT_TRUE(whole.ok()) << int(whole.problem);
        EXPECT_EQ(whole.header.path, header.path);
        EXPECT_EQ(whole.header.format, header.format);
        EXPECT_EQ(whole.header.time, header.time);
        EXPECT_EQ(whole.header, header);
        EXPECT_EQ(whole.text, SampleText);

        const RecoveryRead head = readRecoveryHeader(file);
        ASSERT_TRUE(head.ok());
        EXPECT_EQ(head.header.path, header.path);
        EXPECT_TRUE(head.text.isEmpty());
    }
}

TEST_F(RecoveryFileTest, FileStartsWithItsMarkAndReadableHeaderAndIsTheOwnersOnly) {
    const QString file = path(u"a.rilo-recovery"_qs);
    ASSERT_TRUE(writeRecoveryFile(file, sampleHeader(), SampleText).ok());
    const QByteArray bytes = contentOf(file);
    // The mark's first byte is no character of UTF-8 or ASCII text.
    ASSERT_TRUE(bytes.startsWith("\x89RILO-RECOVERY\r\n\x1A\n"));
    EXPECT_TRUE(bytes.contains("\nversion: 2\n"));
    EXPECT_TRUE(bytes.contains("\npath: /home/%E3%83%A6%E3%83%BC%E3%82%B6%E3%83%BC/"
                               "my page: 100%25%0A.html\n"));
    EXPECT_TRUE(bytes.contains("\nline-end: LF\n"));
    EXPECT_TRUE(bytes.contains("\ntime: 2024-05-06T07:08:09.123Z\n"));
    EXPECT_TRUE(bytes.endsWith("\n\n" + SampleText));
    EXPECT_EQ(modeOf(file), 0600u);

    // A file there before, open to all, is replaced by one that is not.
    put(file, "old");
    ::chmod(QFile::encodeName(file).constData(), 0644);
    ASSERT_TRUE(writeRecoveryFile(file, sampleHeader(), SampleText).ok());
    EXPECT_EQ(modeOf(file), 0600u);
}

// Each damage a file can come to is named, and no text is handed back.
TEST_F(RecoveryFileTest, DamagedFilesAreNamedAndGiveNoText) {
    const QString file = path(u"a.rilo-recovery"_qs);
    ASSERT_TRUE(writeRecoveryFile(file, sampleHeader(), SampleText).ok());
    const QByteArray good = contentOf(file);
    const qsizetype textStart = good.size() - SampleText.size();
    QByteArray flipped = good;
    flipped[textStart + 3] = 'X';
    QByteArray later = good;
    later.replace("version: 2\n", "version: 3\n");
    QByteArray noLength = good;
    noLength.replace("\nlength: ", "\nsize: ");

    const struct {
        const char* what;
        QByteArray bytes;
        RecoveryProblem problem;
        bool headerSees; // whether reading the header alone finds it
    } cases[] = {
        {"text cut short", good.chopped(1), RecoveryProblem::Truncated, true},
        {"cut in the header", good.first(40), RecoveryProblem::Truncated, true},
        {"cut in the mark", good.first(5), RecoveryProblem::Truncated, true},
        {"empty", QByteArray(), RecoveryProblem::Truncated, true},
        {"a byte of the text changed", flipped, RecoveryProblem::Corrupt, false},
        {"bytes after the text", good + "x", RecoveryProblem::Corrupt, true},
        {"a value missing", noLength, RecoveryProblem::Corrupt, true},
        {"a later version", later, RecoveryProblem::NewerVersion, true},
        {"plain text", "<html>\r\n</html>\r\n", RecoveryProblem::NotRecovery, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(file, c.bytes);
        const RecoveryRead whole = readRecoveryFile(file);
        EXPECT_EQ(whole.problem, c.problem);
        EXPECT_TRUE(whole.text.isEmpty());
        EXPECT_EQ(readRecoveryHeader(file).problem,
                  c.headerSees ? c.problem : RecoveryProblem::None);
    }
}

TEST_F(RecoveryFileTest, KeysOfALaterAdditionArePassedOver) {
    const QString file = path(u"a.rilo-recovery"_qs);
    ASSERT_TRUE(writeRecoveryFile(file, sampleHeader(), SampleText).ok());
    QByteArray bytes = contentOf(file);
    bytes.replace("\nversion: 2\n", "\nversion: 2\ncaret: 12\n");
    put(file, bytes);
    const RecoveryRead read = readRecoveryFile(file);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.text, SampleText);
}

// A file of the first version, written before the owner's start and the
// time of the last edit were kept, still gives its text.
TEST_F(RecoveryFileTest, FirstVersionIsReadWithoutTheKeysAddedSince) {
    const QString file = path(u"a.rilo-recovery"_qs);
    ASSERT_TRUE(writeRecoveryFile(file, sampleHeader(), SampleText).ok());
    QByteArray bytes = contentOf(file);
    bytes.replace("\nversion: 2\n", "\nversion: 1\n");
    bytes.replace("\nprocess-start: boot-id/12345\n", "\n");
    bytes.replace("\nedited: 2024-05-06T07:08:07.500Z\n", "\n");
    put(file, bytes);
    const RecoveryRead read = readRecoveryFile(file);
    ASSERT_TRUE(read.ok()) << int(read.problem);
    EXPECT_EQ(read.text, SampleText);
    EXPECT_TRUE(read.header.processStart.isEmpty());
    EXPECT_FALSE(read.header.edited.isValid());
}

// The owner is the process that wrote the file and is still the same run:
// a number given again to a later process is no owner.
TEST_F(RecoveryFileTest, WriterStillRunsOnlyWhileTheSameRunOfItsProcessDoes) {
    RecoveryHeader header;
    header.processId = QCoreApplication::applicationPid();
    header.processStart = processStartOf(header.processId);
    ASSERT_FALSE(header.processStart.isEmpty());
    EXPECT_TRUE(writerStillRuns(header));
    header.processStart += '0'; // another run with the same number
    EXPECT_FALSE(writerStillRuns(header));
    header.processStart.clear(); // version 1: the number alone
    EXPECT_TRUE(writerStillRuns(header));
    header.processId = 0;
    EXPECT_FALSE(writerStillRuns(header));
    // A number no process has: the highest a process may be given, plus one.
    header.processId = qint64(1) << 22;
    header.processStart = "x/1";
    EXPECT_FALSE(writerStillRuns(header));
    EXPECT_TRUE(processStartOf(header.processId).isEmpty());
}

TEST_F(RecoveryFileTest, FailedWriteSaysWhyAndLeavesNothing) {
    // A folder that is missing, and a full disk.
    EXPECT_FALSE(
        writeRecoveryFile(path(u"missing/a.rilo-recovery"_qs), sampleHeader(), SampleText).ok());
    {
        WriteFault fault(WriteStep::Write, ENOSPC);
        const SaveResult result =
            writeRecoveryFile(path(u"a.rilo-recovery"_qs), sampleHeader(), SampleText);
        EXPECT_EQ(result.problem, SaveProblem::WriteFailed);
        EXPECT_EQ(result.systemMessage, qt_error_string(ENOSPC));
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(RecoveryFileTest, PrivateFolderIsMadeWithItsParentsOrSaysWhyNot) {
    const QString nested = path(u"state/rilo-html/recovery"_qs);
    EXPECT_EQ(makePrivateFolder(nested), QString());
    EXPECT_EQ(modeOf(nested), 0700u);
    EXPECT_EQ(modeOf(path(u"state"_qs)), 0700u);
    // One there already, open to others, is closed to them.
    ::chmod(QFile::encodeName(nested).constData(), 0755);
    EXPECT_EQ(makePrivateFolder(nested), QString());
    EXPECT_EQ(modeOf(nested), 0700u);

    // A file where a folder should be stands in the way, for root as well.
    put(path(u"file"_qs), "x");
    EXPECT_EQ(makePrivateFolder(path(u"file/recovery"_qs)), qt_error_string(ENOTDIR));
    EXPECT_EQ(makePrivateFolder(path(u"file"_qs)), qt_error_string(ENOTDIR));
}

} // namespace
} // namespace rilo
