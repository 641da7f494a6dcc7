// The text forms of the settings file: fields, numbers, quoting, decoding.
#include "settings/SettingsFormat.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace rilo::test {
namespace {

// Converts to std::string so that EXPECT_EQ compares and prints the text readably on failure.
std::string s(const QString& q) { return q.toStdString(); }

// Each case pairs a raw line with the field parseField must return. Leading blanks and tabs are
// skipped. An unquoted field ends at the first comma but keeps trailing blanks and inner quotes. A
// quoted field ends at its closing quote, or at the line's end if the quote is unclosed. Inside
// quotes, backslash-quote gives a quote and any other backslash stays as it is.
TEST(SettingsFormatTest, FieldsReadAsTheFormatSays) {
    const struct {
        const char* line;
        const char* field;
    } cases[] = {
        {"abc", "abc"},
        {"   abc", "abc"},
        {"\tabc", "abc"},
        {"a,b", "a"},
        {"<font face=\"a\">", "<font face=\"a\">"},
        {"trailing  ", "trailing  "},
        {"\"a,b\"", "a,b"},
        {"  \" lead\" rest, x", " lead"},
        {"\"unclosed, to the end", "unclosed, to the end"},
        {"\"C:\\dir\\sub\"", "C:\\dir\\sub"},
        {"\"say \\\"hi\\\"\"", "say \"hi\""},
        {"", ""},
        {",", ""},
    };
    // The raw line is streamed into the failure message so the broken case is named.
    for (const auto& c : cases)
        EXPECT_EQ(s(parseField(QString::fromUtf8(c.line))), c.field) << c.line;
}

// Every text must survive both round trips. The ordinary flag marks texts that fieldForm leaves
// unchanged; the others need quoting because of a comma, a leading blank, tab or quote, or a CR or
// LF.
TEST(SettingsFormatTest, EveryTextReadsBackAndOrdinaryTextsAreWrittenAsTheyAre) {
    const struct {
        const char* text;
        bool ordinary;
    } cases[] = {
        {"public class ", true},
        {"<a href=\"x\">", true},
        {"ＭＳ Ｐゴシック", true},
        {"C:\\java\\bin", true},
        {"", true},
        {"<font face=\"a,b\">", false},
        {"  two leading blanks", false},
        {"\tleading tab", false},
        {"\"quoted\" start", false},
        {"line\r\nbreak", false},
        {"lone\rcr and lone\nlf", false},
        {"back\\slash, \\\" and \\r", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString form = fieldForm(text);
        EXPECT_EQ(form == text, c.ordinary) << c.text << " written as " << s(form);
        // No written form may hold CR or LF, because each item must take exactly one line of the
        // file.
        EXPECT_FALSE(form.contains(QLatin1Char('\r')) || form.contains(QLatin1Char('\n')));
        EXPECT_EQ(s(parseField(form)), c.text);
        // A whole line is read to its end, so wholeLineForm needs quoting only for leading quotes
        // and line breaks, not for commas or blanks.
        EXPECT_EQ(s(parseWholeLine(wholeLineForm(text))), c.text);
    }
    // A whole line holds commas and leading blanks as they are.
    EXPECT_EQ(s(wholeLineForm(QStringLiteral(" C:\\a,b"))), " C:\\a,b");
}

// A number gets a trailing blank and a leading blank unless it is negative. A single keeps seven
// significant digits, so 12345678 becomes 1.234568E+07. Booleans are written as True and False,
// and text is quoted as fieldForm decides; every item ends with CR LF.
TEST(SettingsFormatTest, ValuesAreWrittenInTheirTextForms) {
    SettingsWriter out;
    out.number(1);
    out.number(0);
    out.number(-1);
    out.number(65280);
    out.single(13.2);
    out.single(6732);
    out.single(-120);
    out.single(0.5);
    out.single(12345678);
    out.boolean(true);
    out.boolean(false);
    out.text(QStringLiteral("a,b"));
    EXPECT_EQ(out.bytes().toStdString(),
              " 1 \r\n 0 \r\n-1 \r\n 65280 \r\n 13.2 \r\n 6732 \r\n-120 \r\n"
              " 0.5 \r\n 1.234568E+07 \r\nTrue\r\nFalse\r\n\"a,b\"\r\n");
    // Twelve values were written, one line each.
    EXPECT_EQ(out.lineCount(), 12);
}

// leadingNumber reads a number at the start of the text and ignores what follows it; wholeNumber
// accepts only text that is a number apart from its blanks. Both give nullopt when there are no
// digits, when a sign is split from its digits, or when the value overflows a double. For example,
// "12abc" gives 12 and nullopt, and "1e" gives 1 and nullopt.
TEST(SettingsFormatTest, NumbersAndBooleansConvert) {
    const struct {
        const char* text;
        std::optional<double> leading, whole;
    } numbers[] = {
        {" 65280 ", 65280, 65280}, {"-1 ", -1, -1},   {" 13.2 ", 13.2, 13.2}, {".5", 0.5, 0.5},
        {"1E+07", 1e7, 1e7},       {"12abc", 12, {}}, {"abc", {}, {}},        {"", {}, {}},
        {"- 1", {}, {}},           {"1e", 1, {}},     {"1e999", {}, {}},      {"  +7", 7, 7},
    };
    for (const auto& c : numbers) {
        EXPECT_EQ(leadingNumber(QString::fromUtf8(c.text)), c.leading) << c.text;
        EXPECT_EQ(wholeNumber(QString::fromUtf8(c.text)), c.whole) << c.text;
    }
    // Case and surrounding blanks are ignored, but a number such as -1 is not taken as a boolean.
    EXPECT_EQ(boolean(u"True"), true);
    EXPECT_EQ(boolean(u" false "), false);
    EXPECT_EQ(boolean(u"-1"), std::nullopt);
    EXPECT_EQ(boolean(u"yes"), std::nullopt);
}

// A UTF-8 byte order mark is dropped, valid UTF-8 is taken as it is, and bytes that are not UTF-8
// are decoded as CP932.
TEST(SettingsFormatTest, FilesDecodeAsUtf8OrElseCp932) {
    const QString japanese = QStringLiteral("ＭＳ ゴシック");
    QStringEncoder cp932("CP932");
    const QByteArray sjis = cp932(japanese);
    EXPECT_EQ(s(decodeSettings("\xEF\xBB\xBF" + japanese.toUtf8())), s(japanese));
    EXPECT_EQ(s(decodeSettings(japanese.toUtf8())), s(japanese));
    EXPECT_EQ(s(decodeSettings(sjis)), s(japanese));
    EXPECT_EQ(s(decodeSettings(QByteArray())), "");
}

// The lines here are "a,b", "\"c", "d" and "e", split at CR LF, lone LF and lone CR. A field read
// drops the rest of its line, and an unclosed quote does not run into the next line. Past the last
// line, field gives nullopt.
TEST(SettingsFormatTest, ReaderTakesOneItemALineWhateverTheLineEnds) {
    SettingsReader in(QStringLiteral("a,b\r\n\"c\nd\re\r\n"));
    EXPECT_EQ(in.field(), QStringLiteral("a"));
    EXPECT_EQ(in.field(), QStringLiteral("c"));
    EXPECT_EQ(in.wholeLine(), QStringLiteral("d"));
    EXPECT_EQ(in.field(), QStringLiteral("e"));
    EXPECT_EQ(in.field(), std::nullopt);
}

} // namespace
} // namespace rilo::test
