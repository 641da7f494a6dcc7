// ISO-2022-JP files come back in their own bytes: their escapes, their
// half-width katakana, and the set they end in.
#include "support/Bytes.h"
#include "text/Encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace rilo {
namespace {

using test::B;

// What glibc's iconv reads in the bytes; nothing when it finds an error.
std::optional<QString> iconvReading(const QByteArray& bytes, const char* encoding) {
    const iconv_t cd = iconv_open("UTF-8", encoding);
    if (cd == iconv_t(-1))
        return std::nullopt;
    QByteArray out(4 * bytes.size() + 16, '\0');
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* o = out.data();
    size_t outLeft = size_t(out.size());
    const bool ok = iconv(cd, &in, &inLeft, &o, &outLeft) != size_t(-1) &&
                    iconv(cd, nullptr, nullptr, &o, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    return QString::fromUtf8(out.constData(), o - out.constData());
}

// glibc reads half-width katakana (ESC ( I) only as ISO-2022-JP-3, which in
// turn knows no JIS X 0201 Roman.
const char* iconvName(const QByteArray& bytes) {
    return bytes.contains("\x1B(I") ? "ISO-2022-JP-3" : "ISO-2022-JP";
}

QByteArray encoded(QStringView text, const TextFormat& format) {
    TextEncoder encoder(format);
    EXPECT_EQ(encoder.append(text), -1);
    return encoder.take();
}

struct RoundTrip {
    const char* name;
    QByteArray file;
    QString text;
};

class Iso2022JpRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Iso2022JpRoundTrip, ReadsAndWritesBackTheSameBytes) {
    const RoundTrip& c = GetParam();
    const DecodedText d = decodeDocument(c.file);
    ASSERT_EQ(d.format.encoding, encodings::Iso2022Jp);
    EXPECT_EQ(d.text, c.text);
    EXPECT_TRUE(d.loss.lossless());
    EXPECT_EQ(encoded(d.text, d.format), c.file);
    EXPECT_EQ(iconvReading(c.file, iconvName(c.file)), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Iso2022JpRoundTrip,
    ::testing::Values(
        RoundTrip{"EndsInKanjiWithoutALineEnd", B("<p>\x1B$B$\"$$\x1B(B"), u"<p>あい"_qs},
        RoundTrip{"EndsWithALineEnd", B("a\x1B$B$\"\x1B(B\r\nb\r\n"), u"aあ\r\nb\r\n"_qs},
        RoundTrip{"Jis1978Escape", B("\x1B$@$\"\x1B(B\n\x1B$@$$\x1B(B"), u"あ\nい"_qs},
        RoundTrip{"RomanAfterKanji", B("\x1B$B$\"\x1B(Jabc\x1B$B$$\x1B(J\n"), u"あabcい\n"_qs},
        RoundTrip{"RomanAfterKanjiClosedInAscii", B("\x1B$B$\"\x1B(Ja\x1B(B"), u"あa"_qs},
        RoundTrip{"YenAndBackslash", B("\x1B(J\\100\x1B(B\\\n"), u"¥100\\\n"_qs},
        RoundTrip{"HalfWidthKana", B("\x1B(I12\x1B(B\n"), u"ｱｲ\n"_qs},
        RoundTrip{"HalfWidthKanaAfterKanji", B("\x1B$B$\"\x1B(I1\x1B$B$$\x1B(B"), u"あｱい"_qs},
        RoundTrip{"HalfWidthKanaAtTheEnd", B("a\x1B(I^_\x1B(B"), u"aﾞﾟ"_qs}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that do not end as RFC 1468 asks are left as they are; iconv reads
// them all the same.
TEST(Iso2022Jp, AFileLeftInKanjiStaysSo) {
    const QByteArray file = B("\x1B$B$\"$$");
    const DecodedText d = decodeDocument(file);
    ASSERT_EQ(d.text, u"あい"_qs);
    EXPECT_EQ(encoded(d.text, d.format), file);
    EXPECT_EQ(iconvReading(file, "ISO-2022-JP"), d.text);
}

// An edit keeps the file's escapes, and the text ends in the set the file
// ended in.
TEST(Iso2022Jp, AnEditedTextKeepsTheFilesForms) {
    const std::tuple<QByteArray, QString, QByteArray> cases[] = {
        {B("\x1B$B$\"\x1B(B\n"), u"あい"_qs, B("\x1B$B$\"$$\x1B(B")},
        {B("\x1B$@$\"\x1B(B\n"), u"a\nい"_qs, B("a\n\x1B$@$$\x1B(B")},
        {B("\x1B$B$\"\x1B(Ja\n"), u"あb\nい"_qs, B("\x1B$B$\"\x1B(Jb\n\x1B$B$$\x1B(J")},
        {B("\x1B(I1\x1B(B"), u"ｱ\\ﾝ"_qs, B("\x1B(I1\x1B(B\\\x1B(I]\x1B(B")},
    };
    for (const auto& [file, edited, expected] : cases) {
        const DecodedText d = decodeDocument(file);
        const QByteArray written = encoded(edited, d.format);
        EXPECT_EQ(written, expected) << file.toHex().constData();
        EXPECT_EQ(decodeInFormat(written, d.format)->text, edited.toUtf8());
    }
}

// A text from another encoding takes the escapes RFC 1468 gives.
TEST(Iso2022Jp, ANewTextIsWrittenAsRfc1468Asks) {
    const TextFormat format{encodings::Iso2022Jp, false};
    const std::pair<QString, QByteArray> cases[] = {
        {u"あ"_qs, B("\x1B$B$\"\x1B(B")},
        {u"<p>漢字</p>\r\n"_qs, B("<p>\x1B$B4A;z\x1B(B</p>\r\n")},
        {u"ｱ"_qs, B("\x1B(I1\x1B(B")},
        {u"¥~‾"_qs, B("\x1B(J\\\x1B(B~\x1B(J~\x1B(B")},
        {u"a"_qs, B("a")},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(encoded(text, format), bytes) << text.toStdString();
        EXPECT_EQ(iconvReading(bytes, iconvName(bytes)), text) << text.toStdString();
    }
}

TEST(Iso2022Jp, LocatesACharacterItCannotHold) {
    for (const auto& [text, at] : {std::pair{u"aあ€"_qs, 2}, std::pair{u"ab😀"_qs, 2}}) {
        TextEncoder encoder(TextFormat{encodings::Iso2022Jp, false});
        EXPECT_EQ(encoder.append(u"ok"), -1);
        EXPECT_EQ(encoder.append(text), at) << text.toStdString();
    }
}

} // namespace
} // namespace rilo
