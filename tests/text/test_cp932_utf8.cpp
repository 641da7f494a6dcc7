/*
 * Tests the CP932 converters that go straight between CP932 and UTF-8 bytes, using the
 * QString-based cp932::decode and cp932::encode as the reference. Decoding is checked on fixed
 * cases, on every lead and trail pair and every single byte, and around long ASCII runs. Encoding
 * is checked on every character that decodes cleanly, with and without a note of forms, and on the
 * offset it reports for the first sequence it cannot write.
 */
#include "support/Bytes.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

namespace rilo {
namespace {

using test::B;

// Builds a two-byte input from a lead byte and a trail byte given as ints in 0..255.
QByteArray pair(int lead, int trail) { return QByteArray(1, char(lead)) + char(trail); }

std::string hex(const QByteArray& b) { return b.toHex(' ').toStdString(); }

// decodeToUtf8 must agree with decode in text, clean flag and forms.
void expectSameAsDecode(const QByteArray& input) {
    const cp932::Decoded d = cp932::decode(input);
    // out starts non-empty, so the assertions also show that decodeToUtf8 replaces earlier content
    // rather than appending to it.
    QByteArray out = "stale";
    cp932::Forms forms;
    // The 0 is the spare room asked for (ReplacesOutWithRoomToSpare passes 2 here). forms receives
    // the same note that decode puts in d.forms.
    const bool clean = cp932::decodeToUtf8(input, out, 0, &forms);
    ASSERT_EQ(out, d.text.toUtf8()) << hex(input);
    ASSERT_EQ(clean, d.clean) << hex(input);
    ASSERT_TRUE(forms == d.forms) << hex(input);
}

// ---- CP932 to UTF-8 ----------------------------------------------------------

TEST(Cp932ToUtf8, WritesEachCharacterWidthExactly) {
    // Each case gives a name, the CP932 input, the exact UTF-8 expected, and whether the input
    // decoded without error. A lead byte at the end becomes one U+FFFD. An unassigned pair with an
    // ASCII trail keeps the trail as text, while one with a non-ASCII trail is a single error. A
    // lead followed by a byte that cannot be a trail gives U+FFFD, and that byte is then read on
    // its own.
    const std::tuple<const char*, QByteArray, QByteArray, bool> cases[] = {
        {"Empty", B(""), B(""), true},
        {"AsciiWithNulAndLineEnds", B("a\0\r\n~\x7F"), B("a\0\r\n~\x7F"), true},
        {"Hiragana", B("\x82\xA0"), B("\xE3\x81\x82"), true},
        {"GreekIsTwoBytes", B("\x83\x9F"), B("\xCE\x91"), true},
        {"SectionSignIsTwoBytes", B("\x81\x98"), B("\xC2\xA7"), true},
        {"ByteEightyIsU0080", B("\x80"), B("\xC2\x80"), true},
        {"HalfWidthKana", B("\xB1"), B("\xEF\xBD\xB1"), true},
        {"UnassignedSingleByte", B("\xA0"), B("\xEF\xA3\xB0"), true},
        {"LeadByteAtTheEnd", B("a\x82"), B("a\xEF\xBF\xBD"), false},
        {"UnassignedPairWithAsciiTrail", B("\x85\x40x"), B("\xEF\xBF\xBD@x"), false},
        {"UnassignedPairIsOneError", B("\x85\x9Fx"), B("\xEF\xBF\xBDx"), false},
        {"LeadBeforeANonTrailByte", B("\x82\xFD"), B("\xEF\xBF\xBD\xEF\xA3\xB1"), false},
    };
    for (const auto& [name, input, utf8, clean] : cases) {
        QByteArray out = "stale";
        EXPECT_EQ(cp932::decodeToUtf8(input, out), clean) << name;
        EXPECT_EQ(hex(out), hex(utf8)) << name;
    }
}

TEST(Cp932ToUtf8, AgreesWithDecodeOnEveryPairAndSingleByte) {
    // The ranges include the single-byte kana leads A0..DF and the trail 0x7F, so pairs that
    // really read as two characters, or as an error, are compared too.
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            // Alone, the pair ends the input; between ASCII bytes the reading
            // must pick up again at the right byte.
            expectSameAsDecode(pair(lead, trail));
            expectSameAsDecode("<" + pair(lead, trail) + ">");
        }
    }
    // all holds the 256 byte values in order, so each byte is also decoded after every smaller
    // one.
    QByteArray all;
    for (int b = 0; b <= 0xFF; ++b) {
        expectSameAsDecode(QByteArray(1, char(b)));
        all += char(b);
    }
    expectSameAsDecode(all);
}

TEST(Cp932ToUtf8, FindsTheEndOfLongAsciiRuns) {
    // ASCII is taken several bytes at a time; a character at every offset
    // and any length of remainder must come out in place.
    const QByteArray ascii(40, 'a');
    // A full pair, a single-byte kana, a lone lead and an unassigned pair with an ASCII trail are
    // each set at offsets 0..20 in ASCII. Each is followed by 17 more ASCII bytes or by nothing.
    for (const QByteArray& ch : {B("\x82\xA0"), B("\xB1"), B("\x82"), B("\x85\x40")}) {
        for (int at = 0; at <= 20; ++at) {
            expectSameAsDecode(ascii.left(at) + ch + ascii.left(17));
            expectSameAsDecode(ascii.left(at) + ch);
        }
    }
}

TEST(Cp932ToUtf8, ReplacesOutWithRoomToSpare) {
    // The last input ends in a lone lead, so the spare room is also checked after an error.
    for (const QByteArray& input : {B(""), B("abc"), B("\x82\xA0\xB1x\x82")}) {
        QByteArray out = "previous content that is longer";
        cp932::decodeToUtf8(input, out, 2);
        EXPECT_EQ(out, cp932::decode(input).text.toUtf8()) << hex(input);
        EXPECT_GE(out.capacity(), out.size() + 2) << hex(input);
    }
}

// ---- UTF-8 to CP932 ----------------------------------------------------------

TEST(Cp932FromUtf8, EncodesEveryCharacterAsEncodeDoes) {
    QByteArray file; // every pair, so every other form of a character
    QString text;
    // text gathers every character that decodes cleanly, single bytes first and then every clean
    // pair. file keeps the bytes of the clean pairs so that their forms can be noted.
    for (int b = 0; b <= 0xFF; ++b) {
        const cp932::Decoded d = cp932::decode(QByteArray(1, char(b)));
        if (d.clean)
            text += d.text;
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const cp932::Decoded d = cp932::decode(pair(lead, trail));
            if (d.clean) {
                text += d.text;
                file += pair(lead, trail);
            }
        }
    }
    // Once with Windows' forms, once with a note that names a form for every
    // character of the NEC-selected and the IBM rows.
    const cp932::Forms forms[] = {{}, cp932::decode(file.mid(file.indexOf("\xED\x40"))).forms};
    // The second note comes from decoding the pairs from the first ED 40 onward. The assertion
    // proves that decode found forms to note there.
    ASSERT_FALSE(forms[1].isEmpty());
    for (const cp932::Forms& f : forms) {
        QByteArray expected = "kept";
        // Encoding the QString is the reference, and -1 means every character was written.
        ASSERT_EQ(cp932::encode(text, expected, f), -1);
        QByteArray out = "kept";
        EXPECT_EQ(cp932::encodeFromUtf8(text.toUtf8(), out, f), -1);
        // Both encoders start from "kept", so this equality also shows that they treat the earlier
        // output alike.
        EXPECT_TRUE(out == expected);
    }
}

TEST(Cp932FromUtf8, PassesControlBytesThrough) {
    QByteArray out;
    // NUL, CR, LF and tab pass through as single bytes. Only the three-byte hiragana changes, to
    // its two CP932 bytes.
    EXPECT_EQ(cp932::encodeFromUtf8(B("a\0\r\n\t\xE3\x81\x82\r\n"), out), -1);
    EXPECT_EQ(hex(out), hex(B("a\0\r\n\t\x82\xA0\r\n")));
}

TEST(Cp932FromUtf8, ReportsTheFirstUnwritableSequence) {
    // Each case gives the byte offset in the UTF-8 input where the first unwritable or malformed
    // sequence starts. Characters CP932 lacks, U+FFFD among them, are reported the same way as
    // truncated, overlong, surrogate, out-of-range or stray bytes. The offset counts input bytes,
    // so after a three-byte kana it is 3.
    const std::tuple<const char*, QByteArray, qsizetype> cases[] = {
        {"AccentedLetter", B("ok\xC3\xA9"), 2},
        {"Emoji", B("ab\xF0\x9F\x98\x80"), 2},
        {"AfterAJapaneseCharacter", B("\xE3\x81\x82\xE2\x82\xAC"), 3},
        {"ReplacementCharacter", B("\xEF\xBF\xBD"), 0},
        {"AfterALongAsciiRun", B("0123456789abcdefghij\xC3\xA9"), 20},
        {"FirstOfTwo", B("a\xC3\xA9\xFF"), 1},
        {"TruncatedAtTheEnd", B("a\xC3"), 1},
        {"TruncatedThreeByte", B("\xE3\x81"), 0},
        {"AsciiInsideASequence", B("\xE3\x81x"), 0},
        {"StrayContinuation", B("x\x80"), 1},
        {"EncodedSurrogate", B("\xED\xA0\x80"), 0},
        {"OverlongTwoByte", B("\xC0\xAF"), 0},
        {"OverlongThreeByte", B("\xE0\x80\xAF"), 0},
        {"BeyondUnicode", B("\xF4\x90\x80\x80"), 0},
        {"NeverInUtf8", B("\xFF"), 0},
    };
    for (const auto& [name, utf8, at] : cases) {
        QByteArray out = "kept";
        EXPECT_EQ(cp932::encodeFromUtf8(utf8, out), at) << name;
        // On failure the output is left as it was, not partly written.
        EXPECT_EQ(out, "kept") << name;
    }
}

} // namespace
} // namespace rilo
