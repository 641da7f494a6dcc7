/*
 * Tests the text layer from several sides: decodeDocument's choice of encoding and mark over a
 * table of small inputs, how far into the head a declaration is looked for, label resolution, and
 * how declarations are parsed. It also covers CP932 decoding and encoding and TextEncoder's output
 * for each format. The CP932 tests tie decode and encode together through the note of forms. Every
 * clean pair must come back in its own form when decode's note is passed to encode, and in
 * Windows' form when it is not. A file that mixes forms must come back in its most-used form.
 */
#include "support/Bytes.h"
#include "text/CharsetDeclaration.h"
#include "text/Cp932.h"
#include "text/Encoding.h"
#include "text/EncodingLabels.h"

#include <gtest/gtest.h>

namespace rilo {
namespace {

using test::B;

// ---- Detection -------------------------------------------------------------

struct Detection {
    // One table row: the input bytes, then the text, encoding name and mark flag that
    // decodeDocument must report.
    const char* name;
    QByteArray input;
    QString text;
    QString encoding;
    bool bom;
};

class DetectionTable : public ::testing::TestWithParam<Detection> {};

TEST_P(DetectionTable, ReadsTextAndFormat) {
    const Detection& c = GetParam();
    const DecodedText d = decodeDocument(c.input);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.format.encoding, c.encoding);
    EXPECT_EQ(d.format.bom, c.bom);
}

const QString Sjis = encodings::Cp932;
const QString Utf8 = encodings::Utf8;

// The rows show the order of precedence. A mark beats any declaration. A declaration is used only
// if the bytes decode in it, otherwise detection falls through to UTF-8 or CP932. Declarations
// inside comments, unknown labels, and content without http-equiv are ignored. CP932 is also the
// result when no encoding reads the input cleanly, as with a cut UTF-8 sequence.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DetectionTable,
    ::testing::Values(
        Detection{"Empty", B(""), u""_qs, Utf8, false},
        Detection{"Ascii", B("<p>a</p>"), u"<p>a</p>"_qs, Utf8, false},
        Detection{"Utf8", B("\xE3\x81\x82"), u"あ"_qs, Utf8, false},
        Detection{"Utf8Bom",
                  B("\xEF\xBB\xBF"
                    "a"),
                  u"a"_qs, Utf8, true},
        Detection{"SecondBomIsText",
                  B("\xEF\xBB\xBF\xEF\xBB\xBF"
                    "a"),
                  u"\uFEFFa"_qs, Utf8, true},
        Detection{"BomWinsOverDeclaration", B("\xEF\xBB\xBF<meta charset=\"shift_jis\">"),
                  u"<meta charset=\"shift_jis\">"_qs, Utf8, true},
        Detection{"Cp932", B("\x82\xA0\x8A\xBF\x8E\x9A"), u"あ漢字"_qs, Sjis, false},
        Detection{"Cp932HalfWidthKana", B("\xB1\xB2\xB3\xDF"), u"ｱｲｳﾟ"_qs, Sjis, false},
        Detection{"InvalidEverywhere", B("a\x82"), u"a\uFFFD"_qs, Sjis, false},
        Detection{"TruncatedUtf8IsNotUtf8", B("\xE3\x81\x82\xE3"), u"縺ゅ"_qs, Sjis, false},
        Detection{"MetaCharsetOnAsciiPage", B("<meta charset=\"Shift_JIS\"><p>a"),
                  u"<meta charset=\"Shift_JIS\"><p>a"_qs, Sjis, false},
        Detection{"HttpEquiv",
                  B("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=EUC-JP\">"
                    "\xA4\xA2"),
                  u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=EUC-JP\">あ"_qs,
                  u"EUC-JP"_qs, false},
        Detection{"ContentWithoutHttpEquivIsIgnored",
                  B("<meta content=\"text/html; charset=euc-jp\">"),
                  u"<meta content=\"text/html; charset=euc-jp\">"_qs, Utf8, false},
        Detection{"XmlDeclaration", B("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\x82\xA0"),
                  u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>あ"_qs, Sjis, false},
        Detection{"Iso2022Jp", B("<meta charset=iso-2022-jp>\x1B$B$\"\x1B(B"),
                  u"<meta charset=iso-2022-jp>あ"_qs, u"ISO-2022-JP"_qs, false},
        Detection{"Latin1MeansWindows1252", B("<meta charset=\"iso-8859-1\">\xE9\x80"),
                  u"<meta charset=\"iso-8859-1\">é€"_qs, u"windows-1252"_qs, false},
        Detection{"DeclarationInCommentIsIgnored",
                  B("<!-- <meta charset=\"euc-jp\"> --><p>\xE3\x81\x82"),
                  u"<!-- <meta charset=\"euc-jp\"> --><p>あ"_qs, Utf8, false},
        Detection{"DeclaredButNotDecodingFallsThroughToUtf8",
                  B("<meta charset=\"shift_jis\">\xE3\x81\x82"),
                  u"<meta charset=\"shift_jis\">あ"_qs, Utf8, false},
        Detection{"DeclaredButNotDecodingFallsThroughToCp932",
                  B("<meta charset=\"euc-jp\">\x82\xA0"), u"<meta charset=\"euc-jp\">あ"_qs, Sjis,
                  false},
        Detection{"UnknownLabelIsIgnored", B("<meta charset=\"x-klingon\">\x82\xA0"),
                  u"<meta charset=\"x-klingon\">あ"_qs, Sjis, false},
        Detection{"DeclaredUtf16MeansUtf8", B("<meta charset=\"utf-16\">a"),
                  u"<meta charset=\"utf-16\">a"_qs, Utf8, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Detection, LooksOnlyAtTheHead) {
    // The declaration starts exactly DeclarationWindow bytes in, so it lies outside the head that
    // is searched. Forty bytes earlier, its 26 characters fit wholly inside.
    QByteArray late(DeclarationWindow, ' ');
    late += "<meta charset=\"shift_jis\">";
    EXPECT_EQ(decodeDocument(late).format.encoding, encodings::Utf8);
    QByteArray early(DeclarationWindow - 40, ' ');
    early += "<meta charset=\"shift_jis\">";
    EXPECT_EQ(decodeDocument(early).format.encoding, encodings::Cp932);
}

TEST(Detection, NulBytesAreText) {
    const DecodedText d = decodeDocument(B("a\0b"));
    // The NUL stays in the text as U+0000.
    EXPECT_EQ(d.text, QString(u"a\u0000b"_qs));
}

TEST(Labels, ResolveAsBrowsersDo) {
    // Each case gives a label and the canonical name it resolves to, or empty if unknown.
    // Surrounding spaces are ignored, several aliases share one name, and latin1 resolves to
    // windows-1252.
    const std::pair<const char*, const char*> cases[] = {
        {"Shift_JIS", "Shift_JIS"},
        {" sjis ", "Shift_JIS"},
        {"Windows-31J", "Shift_JIS"},
        {"MS_Kanji", "Shift_JIS"},
        {"x-euc-jp", "EUC-JP"},
        {"latin1", "windows-1252"},
        {"UTF8", "UTF-8"},
        {"csISO2022JP", "ISO-2022-JP"},
        {"shift-jis2", ""},
        {"", ""},
    };
    for (const auto& [label, name] : cases)
        EXPECT_EQ(encodingForLabel(label), QString::fromLatin1(name)) << label;
}

TEST(Declaration, AttributesAreReadAsBrowsersReadThem) {
    // The first charset attribute wins. A content charset counts only with
    // http-equiv=content-type. An attribute must be separated from the tag name. Markup inside
    // attribute values and comments, including the short <!--> form, is skipped. An unclosed value
    // gives nothing. An XML encoding is read only when the declaration opens the head, not after
    // spaces.
    const std::pair<const char*, const char*> cases[] = {
        {"<meta charset=euc-jp>", "EUC-JP"},
        {"<meta/charset='shift_jis'>", "Shift_JIS"},
        {"<meta charset=\"euc-jp\" charset=\"shift_jis\">", "EUC-JP"},
        {"<meta http-equiv=content-type content='text/html;charset=\"euc-jp\"'>", "EUC-JP"},
        {"<meta http-equiv=refresh content='text/html;charset=euc-jp'>", ""},
        {"<metacharset=euc-jp>", ""},
        {"<div title='<meta charset=euc-jp>'><meta charset=shift_jis>", "Shift_JIS"},
        {"<!--><meta charset=euc-jp>--><meta charset=shift_jis>", "Shift_JIS"},
        {"<meta charset=\"euc-jp", ""},
        {"<?xml version='1.0'?><meta charset=euc-jp>", "EUC-JP"},
        {"  <?xml version='1.0' encoding='euc-jp'?>", ""},
    };
    for (const auto& [head, name] : cases)
        EXPECT_EQ(declaredEncoding(head), QString::fromLatin1(name)) << head;
}

// ---- CP932 -----------------------------------------------------------------

QByteArray encodeCp932(const QString& text, qsizetype* bad = nullptr) {
    QByteArray out;
    // No note of forms is passed, so characters that CP932 holds twice are written in Windows'
    // form. A result of -1 means every character was written; otherwise it is the index of the
    // first that was not.
    const qsizetype at = cp932::encode(text, out);
    if (bad)
        *bad = at;
    return out;
}

TEST(Cp932, WindowsExtensionsAndKanaRoundTrip) {
    // NEC row 13 (circled digits, roman numerals, ㈱, №, ∑), the IBM rows
    // (ⅰ, 髙, 﨑), the characters Windows maps differently from JIS (～ ∥ － ￢),
    // half-width katakana and the user-defined area.
    const QByteArray file = B("\x87\x40\x87\x53\x87\x54\x87\x8A\x87\x82\x87\x94"
                              "\xFA\x40\xFB\xFC\xFA\xB1"
                              "\x81\x60\x81\x61\x81\x7C\x81\xCA"
                              "\xA1\xB1\xDF\xF0\x40\xF9\xFC");
    const cp932::Decoded d = cp932::decode(file);
    // clean means no byte was replaced.
    EXPECT_TRUE(d.clean);
    EXPECT_EQ(d.text, u"①⑳Ⅰ㈱№∑ⅰ髙﨑～∥－￢｡ｱﾟ\uE000\uE757"_qs);
    // Encoding with no note gives back the same bytes, so every code here is already in the form
    // Windows writes.
    EXPECT_EQ(encodeCp932(d.text), file);
}

bool isDuplicateCode(int code) {
    // Without a note of forms, characters that CP932 holds twice are written
    // as Windows writes them: NEC row 13's copies of JIS symbols as the JIS
    // ones, the NEC-selected IBM rows as the IBM rows, the IBM roman numerals
    // and symbols as NEC's.
    return (code >= 0x8790 && code <= 0x879C) || (code >= 0xED40 && code <= 0xEEFC) ||
           (code >= 0xFA4A && code <= 0xFA5B);
}

// The loops skip the single-byte kana leads A0..DF and the trail 0x7F. Pairs that do not decode
// cleanly are unassigned and are not counted.
TEST(Cp932, EveryPairRoundTripsInItsOwnForm) {
    int pairs = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead <= 0xDF)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            QByteArray pair(2, 0);
            pair[0] = char(lead);
            pair[1] = char(trail);
            const cp932::Decoded d = cp932::decode(pair);
            if (!d.clean)
                continue;
            ++pairs;
            ASSERT_EQ(d.text.size(), 1) << std::hex << lead << trail;
            QByteArray kept;
            // Passing back the forms that decode noted must give the exact pair.
            EXPECT_EQ(cp932::encode(d.text, kept, d.forms), -1);
            EXPECT_EQ(kept, pair) << std::hex << lead << trail;
            const QByteArray preferred = encodeCp932(d.text);
            // Only a form that Windows does not write is noted.
            EXPECT_EQ(d.forms.isEmpty(), preferred == pair) << std::hex << lead << trail;
            if (preferred != pair) {
                // A pair that is written otherwise without the note must lie in one of the doubled
                // ranges, and its preferred form must decode to the same character. Here code is
                // lead << 8 | trail, so lead ED with trail 40 is 0xED40.
                EXPECT_TRUE(isDuplicateCode(lead << 8 | trail)) << std::hex << lead << trail;
                EXPECT_EQ(cp932::decode(preferred).text, d.text);
            }
        }
    }
    // JIS X 0208, NEC row 13, both IBM sets and the 1880 user-defined codes.
    EXPECT_GT(pairs, 9000);
}

// A file that uses more than one form of a character is written back in the
// form it used most, the earlier one of forms used equally often.
TEST(Cp932, MixedFormsOfACharacterBecomeTheMostUsedOne) {
    // In MostUsedNonPreferred there is one 81 E6 and two 87 9A, so all three are written as 87 9A.
    // In TieToTheFirst, ED 40 and FA 5C appear once each, so the earlier ED 40 wins. In
    // ThreeForms, EE F9 appears twice and wins over the other two.
    const std::tuple<const char*, QByteArray, QByteArray> cases[] = {
        {"MostUsedNonPreferred", B("\x81\xE6\x87\x9A\x87\x9A"), B("\x87\x9A\x87\x9A\x87\x9A")},
        {"MostUsedPreferred", B("\x87\x9A\x81\xE6\x81\xE6"), B("\x81\xE6\x81\xE6\x81\xE6")},
        // Preferred forms before the first other form count as well.
        {"PreferredFirst", B("\x81\xE6x\x81\xE6\x87\x9A"), B("\x81\xE6x\x81\xE6\x81\xE6")},
        {"TieToTheFirst", B("\xED\x40\xFA\x5C"), B("\xED\x40\xED\x40")},
        {"TieToThePreferredFirst", B("\xFA\x5C\xED\x40"), B("\xFA\x5C\xFA\x5C")},
        {"ThreeForms", B("\xFA\x54\xEE\xF9\x81\xCA\xEE\xF9"),
         B("\xEE\xF9\xEE\xF9\xEE\xF9\xEE\xF9")},
        // Each character on its own.
        {"TwoCharacters", B("\xED\x40\x87\x9A\xFA\x5C\x81\xE6\xED\x40\x81\xE6"),
         B("\xED\x40\x81\xE6\xED\x40\x81\xE6\xED\x40\x81\xE6")},
    };
    for (const auto& [name, file, written] : cases) {
        const cp932::Decoded d = cp932::decode(file);
        QByteArray out;
        EXPECT_EQ(cp932::encode(d.text, out, d.forms), -1) << name;
        EXPECT_EQ(out.toHex(' '), written.toHex(' ')) << name;
        // out is emptied so that the UTF-8 encoder starts from the same empty output.
        out.clear();
        EXPECT_EQ(cp932::encodeFromUtf8(d.text.toUtf8(), out, d.forms), -1) << name;
        EXPECT_EQ(out.toHex(' '), written.toHex(' ')) << name;
    }
}

// The reader notes forms only from the first form that Windows does not
// write; the text must not show where that was.
TEST(Cp932, NotingFormsLeavesTheTextAsItWas) {
    // The heads and tails put ASCII runs, clean pairs, Windows' form of another doubled character,
    // unassigned pairs, a lead before ASCII, a half-width kana and 0xFF next to the noted form, so
    // that noting is tried beside errors and after every kind of byte.
    const QByteArray before[] = {B(""),         B("abcdefghijklmnopq"),
                                 B("\x82\xA0"), B("\x81\xE6"),
                                 B("\x85\x9F"), B("\x85@"),
                                 B("\xB1"),     B("\xFF")};
    const QByteArray after[] = {B(""), B("@x"), B("\x82\xA0\x87\x9A"), B("\x85\x9F"), B("\x82")};
    for (const QByteArray& head : before)
        for (const QByteArray& tail : after) {
            // 纊 in its NEC-selected and its preferred form.
            const cp932::Decoded noted = cp932::decode(head + B("\xED\x40") + tail);
            const cp932::Decoded plain = cp932::decode(head + B("\xFA\x5C") + tail);
            const std::string where = (head.toHex() + " " + tail.toHex()).toStdString();
            EXPECT_EQ(noted.text, plain.text) << where;
            EXPECT_EQ(noted.clean, plain.clean) << where;
        }
}

TEST(Cp932, SingleBytesRoundTrip) {
    QByteArray all;
    // Every byte that cannot start a pair: 00..80, A0..DF and FD..FF.
    for (int b = 0; b < 0x100; ++b)
        if (b < 0x81 || (b >= 0xA0 && b <= 0xDF) || b >= 0xFD)
            all += char(b);
    const cp932::Decoded d = cp932::decode(all);
    EXPECT_TRUE(d.clean);
    // One character per byte, so below 0x81 text can be indexed by byte value.
    EXPECT_EQ(d.text.size(), all.size());
    EXPECT_EQ(d.text[0x1A], QChar(0x1A)); // control characters stay themselves
    EXPECT_EQ(d.text[0x7F], QChar(0x7F));
    EXPECT_EQ(encodeCp932(d.text), all);
}

TEST(Cp932, InvalidBytesBecomeReplacementCharacters) {
    const std::pair<QByteArray, QString> cases[] = {
        {B("a\x82"), u"a\uFFFD"_qs},         // lead byte at the end
        {B("\x82 b"), u"\uFFFD b"_qs},       // an ASCII byte is read again
        {B("\x85\x40x"), u"\uFFFD@x"_qs},    // unassigned pair with an ASCII trail
        {B("\x85\x9Fx"), u"\uFFFDx"_qs},     // unassigned pair: one error
        {B("\x82\xFD"), u"\uFFFD\uF8F1"_qs}, // a byte that never follows a lead
    };
    for (const auto& [input, text] : cases) {
        const cp932::Decoded d = cp932::decode(input);
        EXPECT_FALSE(d.clean) << input.toHex().constData();
        EXPECT_EQ(d.text, text) << input.toHex().constData();
    }
}

TEST(Cp932, FindsTheFirstCharacterItCannotHold) {
    // The index counts UTF-16 code units of the text, and -1 means everything was written. In the
    // shown cases, ¥, €, é, an emoji and U+FFFD all have no CP932 form.
    const std::pair<QString, qsizetype> cases[] = {
        {u"あいう"_qs, -1}, {u"a€b"_qs, 1},    {u"ab😀"_qs, 2},
        {u"¥"_qs, 0},       {u"\uFFFD"_qs, 0}, {u"ok\u00E9"_qs, 2},
    };
    for (const auto& [text, at] : cases) {
        QByteArray out = "kept";
        qsizetype bad = 0;
        bad = cp932::encode(text, out);
        EXPECT_EQ(bad, at) << text.toStdString();
        if (at >= 0) {
            // On failure out keeps its earlier content.
            EXPECT_EQ(out, "kept");
        }
    }
}

// ---- Encoder ---------------------------------------------------------------

TEST(TextEncoder, WritesTheFormatsEncodingAndMark) {
    // Each case gives the format, the text and the exact bytes expected. The mark comes first,
    // UTF-16 follows the chosen byte order with a surrogate pair for the emoji, and CP932 writes
    // the circled digit as 87 40.
    const std::tuple<TextFormat, QString, QByteArray> cases[] = {
        {TextFormat{}, u"あ"_qs, B("\xE3\x81\x82")},
        {TextFormat{encodings::Utf8, true}, u"あ"_qs, B("\xEF\xBB\xBF\xE3\x81\x82")},
        {TextFormat{encodings::Cp932, false}, u"あｱ①"_qs, B("\x82\xA0\xB1\x87\x40")},
        {TextFormat{u"EUC-JP"_qs, false}, u"あ"_qs, B("\xA4\xA2")},
        {TextFormat{encodings::Utf16Le, true}, u"a😀"_qs,
         B("\xFF\xFE"
           "a\0=\xD8\0\xDE")},
        {TextFormat{encodings::Utf16Be, true}, u"a"_qs, B("\xFE\xFF\0a")},
        {TextFormat{encodings::Utf16Le, false}, u"a"_qs, B("a\0")},
    };
    for (const auto& [format, text, expected] : cases) {
        TextEncoder encoder(format);
        EXPECT_EQ(encoder.append(text), -1);
        EXPECT_EQ(encoder.take(), expected) << format.encoding.toStdString();
    }
}

TEST(TextEncoder, LocatesUnrepresentableCharactersInQtEncodings) {
    QString text(200000, u'a');
    text[150001] = u'€';
    text[150003] = u'€';
    TextEncoder encoder(TextFormat{u"EUC-JP"_qs, false});
    EXPECT_EQ(encoder.append(u"ok"), -1);
    // The euro signs are at 150001 and 150003, and the first one is reported. The index counts
    // from the start of this append, since the earlier "ok" does not shift it.
    EXPECT_EQ(encoder.append(text), 150001);
}

TEST(TextEncoder, StatefulEncodingsEndEachPieceReadable) {
    // Each append must leave the encoder in a state from which the bytes read on their own, so the
    // two pieces together decode to the whole text.
    TextEncoder encoder(TextFormat{u"ISO-2022-JP"_qs, false});
    encoder.append(u"あ");
    encoder.append(u"\r\n");
    const QByteArray out = encoder.take();
    EXPECT_EQ(decodeStrictly(out, u"ISO-2022-JP"_qs), u"あ\r\n"_qs);
}

} // namespace
} // namespace rilo
