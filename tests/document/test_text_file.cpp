/*
 * Tests turning text into file bytes and back. encodeDocument gives the bytes of a text in a
 * TextFormat, or the index of the first character it cannot hold. readDocument returns a file's
 * text and format. replaceFile and saveHeldDocument write a file and return a SaveResult that
 * names the problem. The Files fixture gives each test its own temporary folder, with helpers to
 * put, read and list its files. FileSizeLimit lowers the process's file size limit so that a write
 * fails part-way, and restores the limit when it is destroyed.
 */
#include "document/DocumentFile.h"
#include "support/Bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace rilo {
namespace {

using test::B;

// Fails the test if any character could not be encoded, where -1 means none, and returns only the
// bytes.
QByteArray written(const QString& text, const TextFormat& format = {}) {
    const EncodedDocument d = encodeDocument(text, format);
    EXPECT_EQ(d.firstUnrepresentable, -1);
    return d.bytes;
}

TEST(Writer, WritesTheTextAsItStands) {
    // Lone CR, LF, CRLF and mixes such as "\r\r\n" come out byte for byte, so the writer never
    // converts line ends; the empty text gives an empty array.
    for (const char* text : {"", "a\r\nb", "a\nb\n", "a\rb\r", "a\r\r\nb\n\n", "\r"})
        EXPECT_EQ(written(QString::fromLatin1(text)), QByteArray(text)) << text;
    QString large;
    for (int i = 0; i < 20000; ++i)
        large += u"line\n"_qs;
    // 20000 lines of the five characters "line\n" give exactly 100000 bytes.
    EXPECT_EQ(written(large).size(), 20000 * 5);
}

TEST(Writer, ReportsTheFirstCharacterThatCannotBeWritten) {
    const TextFormat sjis{encodings::Cp932, false};
    // The index counts UTF-16 units of the text: in "ab\r\ncd€" the € is at 6, and in "a\r€b" it
    // is at 2, so each line end counts as it stands and is not expanded.
    EXPECT_EQ(encodeDocument(u"ab\r\ncd€"_qs, sjis).firstUnrepresentable, 6);
    EXPECT_EQ(encodeDocument(u"a\r€b"_qs, sjis).firstUnrepresentable, 2);
    // When a character cannot be encoded, no partial bytes are returned.
    EXPECT_TRUE(encodeDocument(u"a\r€b"_qs, sjis).bytes.isEmpty());
}

// ---- Real files ------------------------------------------------------------

class Files : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Unlike open, the count that write returns is not checked here.
    void put(const QString& name, const QByteArray& content) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray contentOf(const QString& name) {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    QTemporaryDir dir;
};

TEST_F(Files, ReadsADocumentWithItsFormat) {
    put(u"a.html"_qs, B("\xEF\xBB\xBF"
                        "a\rb"));
    const auto doc = readDocument(path(u"a.html"_qs));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->text(), u"a\rb"_qs);
    // A leading UTF-8 byte order mark is recognised: it is left out of the text, the format
    // records UTF-8 with the mark, and the lone CR is the line end.
    EXPECT_EQ(doc->format, (TextFormat{encodings::Utf8, true, {}, LineEnd::Cr}));
}

TEST_F(Files, ReadsNothingThatIsNotARegularFile) {
    QDir(dir.path()).mkdir(u"folder"_qs);
    ASSERT_EQ(mkfifo(path(u"pipe"_qs).toLocal8Bit().constData(), 0600), 0);
    // A missing file, a folder, a FIFO and an empty path each give an empty result; the empty path
    // is passed as it stands, not joined to the folder.
    for (const QString& name : {u"missing.html"_qs, u"folder"_qs, u"pipe"_qs, QString()})
        EXPECT_FALSE(readDocument(name.isEmpty() ? name : path(name))) << name.toStdString();
}

TEST_F(Files, ReplacesAFileKeepingItsPermissionsAndLinks) {
    put(u"target.html"_qs, "old");
    QFile::setPermissions(path(u"target.html"_qs), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadGroup);
    ASSERT_TRUE(QFile::link(path(u"target.html"_qs), path(u"link.html"_qs)));

    EXPECT_TRUE(replaceFile(path(u"link.html"_qs), "new").ok());

    EXPECT_TRUE(QFileInfo(path(u"link.html"_qs)).isSymLink());
    EXPECT_EQ(contentOf(u"target.html"_qs), "new");
    // On Unix, Qt's ReadUser, WriteUser and ExeUser report the current user's access, which
    // matches the owner bits here, so the owner's rwx and the group's read survive the save.
    EXPECT_EQ(QFile::permissions(path(u"target.html"_qs)),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                  QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    // The link stays a link, and no temporary file is left beside the target.
    EXPECT_EQ(entries(), (QStringList{u"link.html"_qs, u"target.html"_qs}));
}

TEST_F(Files, SaysWhyASaveFailed) {
    QDir(dir.path()).mkdir(u"folder"_qs);
    // Each of these fails before anything is created, so "folder" stays the only entry.
    const std::pair<QString, SaveProblem> cases[] = {
        {path(u"folder"_qs), SaveProblem::IsFolder},
        {path(u"none/a.html"_qs), SaveProblem::MissingFolder},
        {QString(), SaveProblem::EmptyPath},
    };
    for (const auto& [target, problem] : cases)
        EXPECT_EQ(replaceFile(target, "x").problem, problem) << target.toStdString();
    EXPECT_EQ(entries(), QStringList{u"folder"_qs});
}

// Writing stops part-way, as on a full disk: the size limit makes write() fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Ignoring SIGXFSZ comes before the limit is lowered: otherwise a write past the limit
        // would raise the signal, whose default ends the process, instead of failing with an
        // error.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(Files, AFailedWriteLeavesTheOldFileWhole) {
    put(u"a.html"_qs, "old content");
    SaveResult result;
    {
        FileSizeLimit limit(4096);
        // 100000 bytes against a 4096-byte limit makes the write stop part-way.
        result = replaceFile(path(u"a.html"_qs), QByteArray(100000, 'x'));
    }
    EXPECT_EQ(result.problem, SaveProblem::WriteFailed);
    EXPECT_FALSE(result.systemMessage.isEmpty());
    EXPECT_EQ(contentOf(u"a.html"_qs), "old content");
    EXPECT_EQ(entries(), QStringList{u"a.html"_qs});
}

// Saving writes most documents straight from the box's UTF-8, CP932 a piece
// at a time: the file must hold the very bytes of the UTF-16 writer, and a
// document that the direct way cannot take must leave the file alone.
TEST_F(Files, HeldTextIsWrittenAsTheWriterWritesItOrNotAtAll) {
    QString large; // pieces end inside a three-byte character
    // Each block of 1000 characters is 999 three-byte "あ" plus CRLF, 2999 bytes, so 400 blocks
    // give 1199600 bytes of UTF-8.
    for (int i = 0; i < 400000; ++i)
        large += i % 1000 == 999 ? u"\r\n"_qs : u"あ"_qs;
    const QString texts[] = {u""_qs,        u"a\r\nb"_qs, u"<p>あｱ漢</p>\r\n\r\n"_qs,
                             u"a\nb\0c"_qs, u"a\rb\r"_qs, large};
    const TextFormat formats[] = {{}, {encodings::Utf8, true}, {encodings::Cp932, false}};
    for (const QString& text : texts)
        for (const TextFormat& format : formats) {
            const QByteArray utf8 = text.toUtf8();
            // An empty result means the save was left to the writer; a present one carries the
            // SaveResult.
            const auto result = saveHeldDocument(path(u"held.html"_qs), utf8, format);
            ASSERT_TRUE(result && result->ok()) << format.encoding.toStdString();
            EXPECT_TRUE(contentOf(u"held.html"_qs) == written(text, format))
                << text.left(20).toStdString() << " " << format.encoding.toStdString();
        }

    put(u"kept.html"_qs, "old");
    const std::pair<QString, TextFormat> leftToTheWriter[] = {
        {u"é"_qs, {encodings::Cp932, false}},         // the question names the character
        {large + u"😀"_qs, {encodings::Cp932, false}}, // after pieces were written
        {u"a"_qs, {u"EUC-JP"_qs, false}},             // other encodings
    };
    // Each returns an empty result and kept.html keeps "old", even the large text, whose earlier
    // pieces had already been converted.
    for (const auto& [text, format] : leftToTheWriter) {
        const QByteArray utf8 = text.toUtf8();
        EXPECT_FALSE(saveHeldDocument(path(u"kept.html"_qs), utf8, format))
            << text.left(20).toStdString();
    }
    EXPECT_EQ(contentOf(u"kept.html"_qs), "old");
    EXPECT_EQ(entries(), (QStringList{u"held.html"_qs, u"kept.html"_qs}));

    // A CP932 file that cannot be written is left to the writer, which asks
    // about a character it cannot hold before it says why the save failed.
    const QString nowhere = path(u"missing/x.html"_qs);
    for (const char* text : {"é", "a"})
        EXPECT_FALSE(saveHeldDocument(nowhere, QByteArray(text), {encodings::Cp932, false}));
}

} // namespace
} // namespace rilo
