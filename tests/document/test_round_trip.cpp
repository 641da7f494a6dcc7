/*
 * Checks that a file read and written back unedited gives the same bytes, for each encoding and
 * line end the reader detects. Each case pairs a file's bytes with the format and text that
 * readDocument must report. The parametrised test writes the bytes, reads them, and compares the
 * format and text, expecting no loss. It then encodes the text with encodeDocument and, when
 * saveHeldDocument gives a result, saves the held UTF-8 as well; both outputs must equal the
 * original bytes. A last test checks where a decode loss is placed in the text.
 */
#include "document/DocumentFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

// The size is given so that embedded NULs, as in the UTF-16 cases, are kept rather than ending the
// data.
QByteArray bytes(const char* s, qsizetype n) { return QByteArray(s, n); }
// sizeof counts the literal's terminating NUL, so one is taken off; B("") gives an empty array.
#define B(lit) bytes(lit, sizeof(lit) - 1)

// file holds the bytes on disk; format and text are what reading them must yield; name becomes the
// test's parameter name.
struct FileCase {
    const char* name;
    QByteArray file;
    TextFormat format;
    QString text;
};

// Files as other programs write them, in every encoding the reader knows.
const FileCase files[] = {
    {"Utf8",
     B("<p>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x80\x81\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9"
       "\xE3\x83\x88\xF0\x9F\x98\x80</p>\r\nline2\r\n"),
     {encodings::Utf8, false},
     u"<p>日本語、テキスト😀</p>\r\nline2\r\n"_qs},
    {"Utf8Mark",
     B("\xEF\xBB\xBF<p>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E</p>\r\n\r\n"),
     {encodings::Utf8, true},
     u"<p>日本語</p>\r\n\r\n"_qs},
    {"Cp932",
     B("<p>\x93\xFA\x96{\x8C\xEA\x82\xCC\x83"
       "e\x83L\x83X\x83g\x81"
       "A\xB6\xC0\xB6\xC5\x87@"
       "\x87\x8A\x81`</p>\r\n"),
     {encodings::Cp932, false},
     u"<p>日本語のテキスト、ｶﾀｶﾅ①㈱～</p>\r\n"_qs},
    {"EucJp",
     B("<p>\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\xA1\xA2\x8E\xB6"
       "\x8E\xC0\x8E\xB6\x8E\xC5</p>\r\n"),
     {encodings::EucJp, false},
     u"<p>日本語のテキスト、ｶﾀｶﾅ</p>\r\n"_qs},
    {"Iso2022Jp",
     B("<p>\x1B$BF|K\\8l$N%F%-%9%H\x1B(B</p>\r\nabc\r\n"),
     {encodings::Iso2022Jp, false},
     u"<p>日本語のテキスト</p>\r\nabc\r\n"_qs},
    {"Utf16LittleEndianMark",
     B("\xFF\xFE<\0p\0>\0\xE5"
       "e,g\x9E\x8A=\xD8\0\xDE<\0/\0p\0>\0\r\0\n\0"),
     {encodings::Utf16Le, true},
     u"<p>日本語😀</p>\r\n"_qs},
    {"Utf16BigEndianMark",
     B("\xFE\xFF\0<\0p\0>e\xE5g,\x8A\x9E\xD8=\xDE\0\0<\0/\0p\0>\0\r\0\n"),
     {encodings::Utf16Be, true},
     u"<p>日本語😀</p>\r\n"_qs},
    {"Utf16LittleEndian",
     B("<\0p\0>\0\xE5"
       "e,g\x9E\x8A=\xD8\0\xDE<\0/\0p\0>\0\r\0\n\0"),
     {encodings::Utf16Le, false},
     u"<p>日本語😀</p>\r\n"_qs},
    {"Utf16BigEndian",
     B("\0<\0p\0>e\xE5g,\x8A\x9E\xD8=\xDE\0\0<\0/\0p\0>\0\r\0\n"),
     {encodings::Utf16Be, false},
     u"<p>日本語😀</p>\r\n"_qs},
};

// Line ends as they come, each kept, none added.
const FileCase lineEnds[] = {
    {"CrLf", B("a\r\nb\r\n"), {}, u"a\r\nb\r\n"_qs},
    {"Lf",
     B("<p>one</p>\n<p>two</p>\n"),
     {encodings::Utf8, false, {}, LineEnd::Lf},
     u"<p>one</p>\n<p>two</p>\n"_qs},
    {"Cr", B("a\rb\r"), {encodings::Utf8, false, {}, LineEnd::Cr}, u"a\rb\r"_qs},
    {"MixedFromLf",
     B("a\nb\r\nc\rd"),
     {encodings::Utf8, false, {}, LineEnd::Lf},
     u"a\nb\r\nc\rd"_qs},
    {"NoFinalLineEnd", B("a\nb"), {encodings::Utf8, false, {}, LineEnd::Lf}, u"a\nb"_qs},
    {"NoLineEndAtAll", B("<p>"), {}, u"<p>"_qs},
    {"Empty", B(""), {}, u""_qs},
    {"Utf8MarkLf",
     B("\xEF\xBB\xBF<p>\xE6\x97\xA5</p>\n"),
     {encodings::Utf8, true, {}, LineEnd::Lf},
     u"<p>日</p>\n"_qs},
    {"Cp932Lf",
     B("<p>\x93\xFA\x96{\x8C\xEA\x82\xCC\x83"
       "e\x83L\x83X\x83g</p>\n\n"),
     {encodings::Cp932, false, {}, LineEnd::Lf},
     u"<p>日本語のテキスト</p>\n\n"_qs},
    {"EucJpDeclaredCr",
     B("<meta charset=\"euc-jp\">\r<p>\xC6\xFC\xCB\xDC</p>"),
     {encodings::EucJp, false, {}, LineEnd::Cr},
     u"<meta charset=\"euc-jp\">\r<p>日本</p>"_qs},
    {"Utf16LfNoFinal",
     B("\xFF\xFE"
       "a\0\n\0b\0"),
     {encodings::Utf16Le, true, {}, LineEnd::Lf},
     u"a\nb"_qs},
};

// Each parameter runs with a fresh temporary directory.
class RoundTrip : public ::testing::TestWithParam<FileCase> {
protected:
    QTemporaryDir dir;
};

// Opened and saved with no edit, the file comes back byte for byte.
TEST_P(RoundTrip, ReadsAndWritesTheSameBytes) {
    const FileCase& c = GetParam();
    const QString path = dir.filePath(u"page.html"_qs);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
    }
    const std::optional<LoadedDocument> doc = readDocument(path);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->format, c.format);
    EXPECT_EQ(doc->text(), c.text);
    // A loss would mean a byte became a replacement character, and the bytes written back could
    // not match.
    EXPECT_TRUE(doc->loss.lossless());

    const EncodedDocument saved = encodeDocument(doc->text(), doc->format);
    // -1 means every character had a form in the target encoding.
    EXPECT_EQ(saved.firstUnrepresentable, -1);
    // Compared as hex with spaces, so a failure shows which bytes differ.
    EXPECT_EQ(saved.bytes.toHex(' '), c.file.toHex(' '));
    // The way most documents are saved, from the box's own bytes.
    if (const auto held = saveHeldDocument(path, doc->utf8, doc->format)) {
        EXPECT_TRUE(held->ok());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toHex(' '), c.file.toHex(' '));
    }
}

// The lambda turns each case's name into the gtest parameter name, so names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Encodings, RoundTrip, ::testing::ValuesIn(files),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(LineEnds, RoundTrip, ::testing::ValuesIn(lineEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// The loss's position is in the document's text.
TEST(ReadDocument, PlacesTheLossInTheDocumentsText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.txt"_qs);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A UTF-8 mark, then CR line ends, "あ" as three bytes, a stray 0xFF that is not UTF-8, and a
    // final CR LF.
    f.write(B("\xEF\xBB\xBF"
              "a\rb\r\xE3\x81\x82\xFF\r\n"));
    f.close();
    const std::optional<LoadedDocument> doc = readDocument(path);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->text(), u"a\rb\rあ\uFFFD\r\n"_qs);
    // 10 is the offset of 0xFF in the file, counting the three-byte mark; 5 is its index in the
    // decoded text, which drops the mark and holds "あ" as one unit. The next check shows 5 is
    // firstPosition.
    EXPECT_EQ(doc->loss, (DecodeLoss{1, 10, 5}));
    EXPECT_EQ(doc->text()[doc->loss.firstPosition], QChar(0xFFFD));
}

} // namespace
} // namespace rilo
