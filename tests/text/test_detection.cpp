/*
 * Tests whole-document decoding: decodeDocument and guessFormat choosing an encoding from marks,
 * declarations, NUL patterns and the bytes themselves, and decodeInFormat reporting what a decode
 * lost. Every sample text is written with TextEncoder in each Japanese encoding able to hold it,
 * and must come back in that encoding with nothing lost. Hand-built byte cases then cover short
 * ambiguous inputs, the window that is weighed, declarations and their limits, Emacs coding lines,
 * UTF-16 with and without a mark, and each DecodeLoss field.
 */
#include "text/CharsetDeclaration.h"
#include "text/Detection.h"
#include "text/Encoding.h"
#include "text/JapaneseTexts.h"

#include <gtest/gtest.h>

namespace rilo {
namespace {

QByteArray bytes(const char* s, qsizetype n) { return QByteArray(s, n); }
// The length comes from sizeof, so embedded NUL bytes are kept; the 1 dropped is the literal's
// terminating NUL.
#define B(lit) bytes(lit, sizeof(lit) - 1)

// Short names for the four encodings every sample is written in.
const QString Sjis = encodings::Cp932;
const QString Euc = encodings::EucJp;
const QString Jis = encodings::Iso2022Jp;
const QString Utf8 = encodings::Utf8;

// Returns the sample with the given name, or throws std::invalid_argument if no sample has it. The
// reference points into the static table, so it stays valid.
const QString& sample(const char* name) {
    for (const samples::JapaneseText& t : samples::japaneseTexts)
        if (std::string(t.name) == name)
            return t.text;
    throw std::invalid_argument(name);
}

std::optional<QByteArray> encoded(const QString& text, const QString& encoding) {
    TextEncoder encoder(TextFormat{encoding, false});
    // A non-negative result is the index of a character the encoding cannot hold, and then the
    // text has no form in it.
    if (encoder.append(text) >= 0)
        return std::nullopt;
    return encoder.take();
}

// ---- Japanese texts with no mark ----------------------------------------------

struct Written {
    // The gtest parameter name: the sample name, an underscore, and the encoding with '-' and '_'
    // removed.
    std::string name;
    QString text;
    QString encoding;
    QByteArray file;
};

// Every text of the table in every encoding that holds it, but the one that
// is too short to tell (see AmbiguousShortTexts).
std::vector<Written> writtenTexts() {
    std::vector<Written> all;
    for (const samples::JapaneseText& t : samples::japaneseTexts) {
        for (const QString& encoding : {Sjis, Euc, Jis, Utf8}) {
            const std::optional<QByteArray> file = encoded(t.text, encoding);
            // Encodings that cannot hold the text give no case. The single hiragana in EUC-JP is
            // left out because its two bytes also read as CP932 half-width kana, and detection
            // picks CP932.
            if (!file || (std::string(t.name) == "OneHiragana" && encoding == Euc))
                continue;
            // For example, Greeting in EUC-JP becomes Greeting_EUCJP, which gtest accepts as a
            // name.
            const std::string name = std::string(t.name) + "_" +
                                     QString(encoding).remove(u'-').remove(u'_').toStdString();
            all.push_back({name, t.text, encoding, *file});
        }
    }
    return all;
}

class JapaneseDetection : public ::testing::TestWithParam<Written> {};

TEST_P(JapaneseDetection, ReadsTheTextInItsEncoding) {
    const Written& w = GetParam();
    // The detected format must be the encoding that was written, with no mark; the text must be
    // exact and nothing lost.
    const DecodedText d = decodeDocument(w.file);
    EXPECT_EQ(d.format, (TextFormat{w.encoding, false}));
    EXPECT_EQ(d.text, w.text);
    EXPECT_TRUE(d.loss.lossless());
}

// The last argument names each instance after Written::name.
INSTANTIATE_TEST_SUITE_P(Texts, JapaneseDetection, ::testing::ValuesIn(writtenTexts()),
                         [](const auto& info) { return info.param.name; });

// Too short to tell apart: each reading looks like Japanese, so the one that
// nothing settles is CP932's.
TEST(Detection, AmbiguousShortTexts) {
    // Each case gives the bytes and the text CP932 reads from them. EUC-JP would also read these
    // bytes as Japanese, so detection settles on CP932.
    const std::tuple<const char*, QByteArray, QString> cases[] = {
        {"あ in EUC-JP, ､｢ in CP932", B("\xA4\xA2"), u"､｢"_qs},
        {"ｶﾀｶﾅ in CP932, two kanji in EUC-JP", B("\xB6\xC0\xB6\xC5"), u"ｶﾀｶﾅ"_qs},
        {"a line of half-width katakana",
         B("\xC3\xDE\xB0\xC0\xCD\xDE\xB0\xBD \xBB\xB0\xCA\xDE\xB0\r\n"), u"ﾃﾞｰﾀﾍﾞｰｽ ｻｰﾊﾞｰ\r\n"_qs},
    };
    for (const auto& [name, file, text] : cases) {
        const DecodedText d = decodeDocument(file);
        EXPECT_EQ(d.format.encoding, Sjis) << name;
        EXPECT_EQ(d.text, text) << name;
    }
}

TEST(Detection, WeighsTheHeadFromItsFirst8BitByte) {
    // A long ASCII start does not hide what follows it.
    const QString story = sample("KanaStory");
    // The EUC-JP story starts three windows into the file. A window counted from the start of the
    // file would hold only ASCII, so passing this shows that weighing starts at the first 8-bit
    // byte.
    const QByteArray late = QByteArray(3 * DetectionWindow, 'a') + *encoded(story, Euc);
    EXPECT_EQ(guessFormat(late).encoding, Euc);
    // What lies beyond the window is not weighed.
    QByteArray twoParts = *encoded(story, Sjis);
    // CP932 copies are added until they fill at least two windows. The EUC-JP copy appended after
    // them then lies wholly beyond the window counted from the story's first byte.
    while (twoParts.size() < 2 * DetectionWindow)
        twoParts += *encoded(story, Sjis);
    twoParts += *encoded(story, Euc);
    EXPECT_EQ(guessFormat(twoParts).encoding, Sjis);
}

// ---- Declarations ---------------------------------------------------------------

TEST(Detection, DeclarationsSettleWhatTheBytesAllow) {
    // The same HTML page in CP932 and in UTF-8, used to set a declaration against bytes that fit
    // it or do not.
    const QByteArray sjisPage = *encoded(sample("HtmlPage"), Sjis);
    const QByteArray utf8Page = *encoded(sample("HtmlPage"), Utf8);
    // Each case gives a file and the encoding decodeDocument must report; no case has a mark.
    const std::tuple<const char*, QByteArray, QString> cases[] = {
        // A declared UTF-8 wins over a stray byte that makes the page
        // invalid UTF-8, however short the page.
        {"Utf8WithAStrayByte", B("<meta charset=\"utf-8\"><p>\xE6\x97\xA5\xFF</p>"), Utf8},
        {"Utf8WithAStrayByteInALongPage", "<meta charset=utf-8>" + utf8Page + "\xFF" + utf8Page,
         Utf8},
        // ... but not over a page that is plainly in another encoding.
        {"Utf8DeclaredOnCp932", "<meta charset=\"utf-8\">" + sjisPage, Sjis},
        // A declared EUC-JP or CP932 with a stray byte: detection reads it,
        // the declaration settling what is unclear.
        {"EucJpWithAStrayByte", B("<meta charset=euc-jp>\xA4\xA2\xFF"), Euc},
        {"UnclearDeclaredEucJp", B("<meta charset=euc-jp>\xB6\xC0\xFF"), Euc},
        // An Emacs coding line declares as a meta element does.
        {"CodingLine", B(";; -*- coding: euc-jp -*-\n\xB6\xC0"), Euc},
        // 7-bit JIS escapes are ISO-2022-JP whatever 8-bit encoding is declared.
        {"Iso2022JpDeclaredEucJp", B("<meta charset=euc-jp>\x1B$B$\"\x1B(B"), Jis},
        {"Iso2022JpDeclaredUtf8", B("<meta charset=utf-8>\x1B$B$\"\x1B(B"), Jis},
        // ... but not escapes that name no JIS set.
        {"AnsiColours", B("\x1B[1mbold\x1B(B"), Utf8},
        // ... nor a JIS escape that opens nothing: the decoder would drop it.
        {"JisEscapeAtTheEnd", B("<<ht|\x01\x1B$B"), Utf8},
        {"JisEscapeBeforeAnother", B("a\x1B$B\x1B(Bb"), Utf8},
    };
    for (const auto& [name, file, encoding] : cases)
        EXPECT_EQ(decodeDocument(file).format, (TextFormat{encoding, false})) << name;
}

TEST(Detection, Utf8WithStrayBytesIsUtf8) {
    // Inserting 0xFF at byte 30 breaks the UTF-8. DecodeLoss{1, 30, 10} means one byte lost, the
    // first at byte 30 and at text position 10, because the ten characters before it take three
    // bytes each.
    QByteArray news = *encoded(sample("KanjiNews"), Utf8);
    news.insert(30, '\xFF');
    const DecodedText d = decodeDocument(news);
    // The default TextFormat is the one expected for UTF-8 without a mark.
    EXPECT_EQ(d.format, TextFormat{});
    EXPECT_EQ(d.loss, (DecodeLoss{1, 30, 10}));
    // The stray byte becomes one U+FFFD, so the text is one code unit longer than the sample.
    EXPECT_EQ(d.text.size(), sample("KanjiNews").size() + 1);
}

TEST(Declaration, EmacsCodingLines) {
    // Each case gives a file head and the encoding its Emacs coding line names, or empty for none.
    // The tag must be exactly coding (in any case) inside a closed -*- ... -*- on the first line,
    // or on the second line after a #! line. Emacs names such as japanese-iso-8bit-unix and junet
    // resolve, utf-16 resolves to UTF-8, and unknown names give nothing.
    const std::pair<const char*, const char*> cases[] = {
        {";; -*- coding: euc-jp -*-", "EUC-JP"},
        {"# -*- mode: ruby; coding: shift_jis -*-", "Shift_JIS"},
        {"/* -*-coding:japanese-iso-8bit-unix-*- */", "EUC-JP"},
        {"#!/bin/sh\n# -*- coding: cp932 -*-", "Shift_JIS"},
        {";; -*- Coding: UTF-8 -*-", "UTF-8"},
        {";; -*- coding: junet -*-", "ISO-2022-JP"},
        {";; -*- coding: utf-16 -*-", "UTF-8"},
        {";; -*- mode: text -*-", ""},
        {";; -*- mycoding: euc-jp -*-", ""},
        {";; -*- coding: euc-jp", ""},
        {"first line\n;; -*- coding: euc-jp -*-", ""},
        {";; -*- coding: klingon -*-", ""},
    };
    for (const auto& [head, name] : cases)
        EXPECT_EQ(codingLineEncoding(head), QString::fromLatin1(name)) << head;
}

// ---- UTF-16 -----------------------------------------------------------------------

TEST(Detection, Utf16ByItsMarkOrItsNulBytes) {
    // A mark sets bom. Without a mark, the side of each unit the NUL bytes fall on picks the byte
    // order.
    const std::tuple<const char*, QByteArray, TextFormat> cases[] = {
        {"LittleEndianMark", B("\xFF\xFE<\0p\0>\0B0"), {encodings::Utf16Le, true}},
        {"BigEndianMark", B("\xFE\xFF\0<\0p\0>0B"), {encodings::Utf16Be, true}},
        {"LittleEndianNuls", B("<\0p\0>\0B0\r\0\n\0"), {encodings::Utf16Le, false}},
        {"BigEndianNuls", B("\0<\0p\0>0B\0\r\0\n"), {encodings::Utf16Be, false}},
        // A few NUL bytes in an 8-bit text are text.
        {"NulsInUtf8", B("a\0b\0cdefgh"), {}},
    };
    for (const auto& [name, file, format] : cases)
        EXPECT_EQ(decodeDocument(file).format, format) << name;
    // The mark is not part of the text. The expected texts show how the two bytes after '>' are
    // read in each byte order.
    EXPECT_EQ(decodeDocument(B("\xFF\xFE<\0p\0>\0B0")).text, u"<p>あ"_qs);
    EXPECT_EQ(decodeDocument(B("\0<\0p\0>0B\0\r\0\n")).text, u"<p>あ\r\n"_qs);
}

// ---- What a decode could not keep -------------------------------------------

struct Lossy {
    // format is both the format decodeInFormat is asked for and the one it must report. loss is
    // {bytes lost, byte offset of the first, text position of the first}.
    const char* name;
    QByteArray file;
    TextFormat format;
    QString text;
    DecodeLoss loss;
};

TEST(DecodeLoss, SaysHowManyBytesAndWhereTheFirstWas) {
    const TextFormat le{encodings::Utf16Le, false};
    const TextFormat be{encodings::Utf16Be, false};
    // In Utf8CutSequence, "ab" and then a cut three-byte sequence lose 2 bytes starting at byte 2,
    // with one U+FFFD at position 2. Positions count UTF-16 code units, so an emoji advances them
    // by 2. A mark counts in the byte offset but not in the position, as Utf8MarkCounts gives {1,
    // 6, 3}.
    const Lossy cases[] = {
        {"Utf8Clean", B("a\xE3\x81\x82"), {}, u"aあ"_qs, {}},
        {"Utf8CutSequence", B("ab\xE3\x81xy"), {}, u"ab\uFFFDxy"_qs, {2, 2, 2}},
        {"Utf8CutAtTheEnd", B("ab\xF0\x9F\x98"), {}, u"ab\uFFFD"_qs, {3, 2, 2}},
        {"Utf8TwoBadBytes", B("a\xFF\xFE"), {}, u"a\uFFFD\uFFFD"_qs, {2, 1, 1}},
        {"Utf8Surrogate", B("\xED\xA0\x80"), {}, u"\uFFFD\uFFFD\uFFFD"_qs, {3, 0, 0}},
        {"Utf8Overlong", B("\xC0\xAF"), {}, u"\uFFFD\uFFFD"_qs, {2, 0, 0}},
        // A U+FFFD of the file is text; the position counts code units.
        {"Utf8AfterTextReplacement",
         B("\xEF\xBF\xBD\xF0\x9F\x98\x80\x80"),
         {},
         u"\uFFFD😀\uFFFD"_qs,
         {1, 7, 3}},
        {"Utf8MarkCounts",
         B("\xEF\xBB\xBF"
           "caf\xE9\r\n"),
         {encodings::Utf8, true},
         u"caf\uFFFD\r\n"_qs,
         {1, 6, 3}},
        {"Utf16OddByte", B("a\0b"), le, u"a\uFFFD"_qs, {1, 2, 1}},
        {"Utf16LoneHigh",
         B("\0\xD8"
           "a\0"),
         le,
         u"\uFFFDa"_qs,
         {2, 0, 0}},
        {"Utf16LoneLow", B("\0a\xDC\0"), be, u"a\uFFFD"_qs, {2, 2, 1}},
        {"Utf16HighAtTheEnd",
         B("=\xD8\0\xDE"
           "=\xD8"),
         le,
         u"😀\uFFFD"_qs,
         {2, 4, 2}},
        {"Utf16MarkCounts",
         B("\xFF\xFE"
           "a\0\0\xD8"),
         {encodings::Utf16Le, true},
         u"a\uFFFD"_qs,
         {2, 4, 1}},
        {"Cp932LeadAtTheEnd", B("a\x82"), {Sjis, false}, u"a\uFFFD"_qs, {1, 1, 1}},
        {"Cp932UnassignedPair",
         B("\x85\x9F"
           "x\x85\x9F"),
         {Sjis, false},
         u"\uFFFDx\uFFFD"_qs,
         {4, 0, 0}},
        {"Cp932AsciiAfterLead", B("\x85@x"), {Sjis, false}, u"\uFFFD@x"_qs, {1, 0, 0}},
        {"Cp932NoTrail", B("\x82\xA0\x82\xFD"), {Sjis, false}, u"あ\uFFFD\uF8F1"_qs, {1, 2, 1}},
        {"EucJpBadByte", B("\xA4\xA2\xFF\xA4\xA2"), {Euc, false}, u"あ\uFFFDあ"_qs, {1, 2, 1}},
        {"EucJpCutPair", B("\xA4\xA2\xA4"), {Euc, false}, u"あ\uFFFD"_qs, {1, 2, 1}},
        {"EucJpUnassigned", B("x\xAD\xFE"), {Euc, false}, u"x\uFFFD"_qs, {2, 1, 1}},
        {"Iso2022JpCutPair", B("\x1B$B$\"$\x1B(B"), {Jis, false}, u"あ\uFFFD"_qs, {1, 5, 1}},
        {"Iso2022Jp8Bit",
         B("a\xA4\xA2"
           "b"),
         {Jis, false},
         u"a\uFFFD\uFFFDb"_qs,
         {2, 1, 1}},
    };
    for (const Lossy& c : cases) {
        // The result's text is UTF-8 bytes, so it is compared with the expected text converted to
        // UTF-8.
        const std::optional<DecodedUtf8> d = decodeInFormat(c.file, c.format);
        ASSERT_TRUE(d) << c.name;
        EXPECT_EQ(d->text, c.text.toUtf8()) << c.name;
        EXPECT_EQ(d->format, c.format) << c.name;
        EXPECT_EQ(d->loss, c.loss) << c.name << ": " << d->loss.bytes << " bytes from "
                                   << d->loss.firstByte << ", position " << d->loss.firstPosition;
    }
    // A format it cannot decode gives no result at all.
    EXPECT_FALSE(decodeInFormat("a", {u"x-klingon"_qs, false}));
}

TEST(DecodeLoss, ComesWithDetection) {
    // A big-endian mark and then one and a half units: the odd byte is lost at offset 4, position
    // 1, and the mark is not in the text.
    const DecodedText utf16 = decodeDocument(B("\xFE\xFF\0a\0"));
    EXPECT_EQ(utf16.text, u"a\uFFFD"_qs);
    EXPECT_EQ(utf16.loss, (DecodeLoss{1, 4, 1}));
    // Two CP932 hiragana and then a lone lead: detection still settles on CP932 and reports the
    // lead at byte 4, position 2.
    const DecodedText cp932 = decodeDocument(B("\x82\xA0\x82\xA2\x82"));
    EXPECT_EQ(cp932.format.encoding, Sjis);
    EXPECT_EQ(cp932.loss, (DecodeLoss{1, 4, 2}));
}

// Reading large pieces through ICU: characters are not cut where the pieces meet.
TEST(DecodeLoss, LargeTextsKeepEveryCharacter) {
    QString text;
    while (text.size() < 300000)
        text += u"日本語のテキスト、カタカナ\r\n"_qs;
    for (const QString& encoding : {Euc, Jis, u"gb18030"_qs}) {
        QString held = text;
        // For gb18030, 100000 emoji are added, so four-byte sequences and the surrogate pairs of
        // the text also meet the edges of the pieces.
        if (encoding == u"gb18030"_qs)
            held += u"😀"_qs.repeated(100000);
        const std::optional<QByteArray> file = encoded(held, encoding);
        ASSERT_TRUE(file) << encoding.toStdString();
        QByteArray broken = *file;
        // One trailing 0xFF must be the only loss, at an offset equal to the clean file's size and
        // a position equal to the text's length, which shows that nothing earlier was lost.
        broken.append('\xFF');
        const std::optional<DecodedUtf8> d = decodeInFormat(broken, {encoding, false});
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->text == (held + u"\uFFFD"_qs).toUtf8()) << encoding.toStdString();
        EXPECT_EQ(d->loss, (DecodeLoss{1, file->size(), held.size()})) << encoding.toStdString();
    }
}

} // namespace
} // namespace rilo
