// The UTF-8 check that detection uses gives Qt's answer on every input.
#include "text/Utf8Validity.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace rilo {
namespace {

TEST(Utf8Validity, EdgesOfEachForm) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ASCII, longer than a word", true},
        {"\xC2\x80 \xDF\xBF", true},
        {"\xC0\x80", false},     // overlong NUL
        {"\xC1\xBF", false},     // overlong
        {"\xE0\x9F\xBF", false}, // overlong three bytes
        {"\xE0\xA0\x80", true},
        {"\xED\x9F\xBF", true},      // U+D7FF
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xEF\xBF\xBF", true},      // U+FFFF
        {"\xF0\x8F\xBF\xBF", false}, // overlong four bytes
        {"\xF0\x90\x80\x80", true},
        {"\xF4\x8F\xBF\xBF", true}, // U+10FFFF
        {"\xF4\x90\x80\x80", false},
        {"\xF5\x80\x80\x80", false},
        {"\x80", false},
        {"abc\xE3\x81", false}, // cut short at the end
        {"\xE3\x81\x82\xE3\x81\x84 text after Japanese", true},
        {"\xE3\x81 \x82", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::isValid(c.bytes), c.valid) << QByteArray(c.bytes).toHex().constData();
        EXPECT_EQ(QByteArrayView(c.bytes).isValidUtf8(), c.valid) << "the reference disagrees";
    }
}

// Random texts of the bytes where the forms change, among runs of ASCII
// long enough for the fast path.
TEST(Utf8Validity, AgreesWithQtOnRandomTexts) {
    const uchar edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                           0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xE3, 0xEC, 0xED,
                           0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    QRandomGenerator random(29);
    int valid = 0;
    for (int i = 0; i < 200000; ++i) {
        QByteArray text;
        const int pieces = int(random.bounded(6));
        for (int p = 0; p < pieces; ++p) {
            if (random.bounded(3) == 0)
                text += QByteArray(int(random.bounded(20)), 'a');
            const int n = int(random.bounded(5));
            for (int b = 0; b < n; ++b)
                text += char(random.bounded(2) ? edges[random.bounded(int(std::size(edges)))]
                                               : uchar(random.bounded(256)));
        }
        const bool expected = QByteArrayView(text).isValidUtf8();
        valid += expected;
        ASSERT_EQ(utf8::isValid(text), expected) << text.toHex().constData();
    }
    EXPECT_GT(valid, 1000) << "the texts hold valid ones too";
}

} // namespace
} // namespace rilo
