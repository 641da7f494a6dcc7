// The editing box places every character where Debian's own QScintilla,
// unchanged, places it: the box measures text in its own faster way, which
// must give the same positions for every font, script and style run. The
// reference runs in a process of its own, linked to Debian's library.
#include "platform/qt/ScintillaBox.h"
#include "support/CharacterPositions.h"

#include <QProcess>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>

namespace rilo::test {
// Found by the test's own printing, beside the type it prints.
inline void PrintTo(const MeasuredFont& f, std::ostream* out) {
    *out << f.family.toStdString() << (f.bold ? " bold" : "")
         << (f.coloured ? ", coloured" : ", one colour");
}
} // namespace rilo::test

namespace rilo {
namespace {

using test::MeasuredFont;

// Kanji, kana and Japanese punctuation in an order that does not repeat,
// with ASCII here and there: measured a character at a time, every pair of
// neighbours counts.
QString japaneseThatNeverRepeats() {
    const QString marks = QStringLiteral("、。「」ー・！？　（）〜 <b>x</b>1");
    QString text;
    quint32 state = 20261213;
    for (int i = 0; i < 400; ++i) {
        state = state * 1664525u + 1013904223u;
        const quint32 pick = state >> 8;
        switch (pick % 4) {
        case 0: text += QChar(char16_t(0x4e00 + pick % 3000)); break;
        case 1: text += QChar(char16_t(0x3041 + pick % 83)); break;
        case 2: text += QChar(char16_t(0x30a1 + pick % 86)); break;
        default: text += marks.at(qsizetype(pick % quint32(marks.size())));
        }
    }
    return text;
}

// Lines that have been drawn wrong by a measurement that took characters
// one at a time, and lines of every kind of text a page may hold.
QStringList corpus() {
    return {
        japaneseThatNeverRepeats(),
        QStringLiteral("<p>① あ</p>"),
        QStringLiteral("Z <p>ｶ 準備</p>"),
        QStringLiteral("text 長い ").repeated(60),
        QStringLiteral("<p class=\"note\">AVATAR To WAVE, Ty Yo fi fl ffi.</p>"),
        QStringLiteral("日本語のテキストとｶﾀｶﾅ、全角ＡＢＣ０１２。「引用」ー・①②③ Ⅰ Ⅱ ～"),
        QStringLiteral("<li>lorem 日本語の文章 ipsum ホームページ needle ①②③ Ⅰ Ⅱ Ⅲ</li>")
            .repeated(20),
        QStringLiteral("12 345 <> \"quoted\" 'single' 6.78"),
        // Scripts that are shaped, and text from right to left.
        QStringLiteral("<p dir=\"rtl\">مرحبا بالعالم</p> and שלום עולם here"),
        QStringLiteral("नमस्ते दुनिया <b>สวัสดีชาวโลก</b> 한국어"),
        // Marks, emoji sequences, variation selectors, format controls.
        QStringLiteral("cafe\u0301 nai\u0308ve re\u0301sume\u0301 x\u20dd"),
        QStringLiteral("👍🏽 👨‍👩‍👧 ❤️ 🇯🇵 ok"),
        QStringLiteral("葛\U000E0100飾 ⌛\uFE0E ⌛\uFE0F a\u200Bb soft\u00ADhyphen"),
        QStringLiteral("a\tb\t\tc \x01 control\x1f"),
        QStringLiteral("Ελληνικά Кириллица Tiếng Việt ǅ ﬁ"),
    };
}

std::vector<std::vector<long>> unpatchedPositions(const MeasuredFont& f, const QStringList& lines) {
    QProcess reference;
    reference.start(
        QStringLiteral(UNPATCHED_POSITIONS),
        {f.family, QString::number(f.points), f.bold ? "1" : "0", f.coloured ? "1" : "0"});
    reference.write(lines.join(u'\n').toUtf8() + '\n');
    reference.closeWriteChannel();
    reference.waitForFinished(60000);
    std::vector<std::vector<long>> all;
    for (const QByteArray& line : reference.readAllStandardOutput().split('\n')) {
        if (all.size() == std::size_t(lines.size()))
            break;
        std::vector<long> xs;
        for (const QByteArray& x : line.split(' '))
            if (!x.isEmpty())
                xs.push_back(x.toLong());
        all.push_back(std::move(xs));
    }
    return all;
}

class TextMeasureQtTest : public ::testing::TestWithParam<MeasuredFont> {};

TEST_P(TextMeasureQtTest, EveryCharacterIsWhereTheUnchangedLibraryPlacesIt) {
    const QStringList lines = corpus();
    const auto expected = unpatchedPositions(GetParam(), lines);
    ASSERT_EQ(expected.size(), std::size_t(lines.size())) << "the reference did not answer";

    QWidget window;
    qt::ScintillaBox box(&window);
    box.setGeometry(0, 0, 800, 400);
    window.show();
    const auto measured = test::characterPositions(box, GetParam(), lines);

    long largest = 0;
    for (int line = 0; line < lines.size(); ++line) {
        ASSERT_EQ(measured[line].size(), expected[line].size()) << "line " << line;
        for (std::size_t i = 0; i < measured[line].size(); ++i) {
            const long difference = std::abs(measured[line][i] - expected[line][i]);
            largest = std::max(largest, difference);
            // Positions are whole pixels: the same place may round either way.
            EXPECT_LE(difference, 1) << "line " << line << ", code unit " << i << ": "
                                     << lines[line].left(40).toStdString();
        }
    }
    RecordProperty("largest_difference_px", int(largest));
}

// The starter font, a proportional Latin font, a Japanese font that is
// monospaced, and a family that no machine has, which Qt stands in for
// script by script.
INSTANTIATE_TEST_SUITE_P(Fonts, TextMeasureQtTest,
                         ::testing::Values(MeasuredFont{"DejaVu Sans Mono", 13.2, false, true},
                                           MeasuredFont{"DejaVu Sans Mono", 13.2, false, false},
                                           MeasuredFont{"DejaVu Sans", 10.5, false, true},
                                           MeasuredFont{"DejaVu Sans", 10.5, true, false},
                                           MeasuredFont{"IPAGothic", 12, false, true},
                                           MeasuredFont{"System", 13.2, false, true},
                                           MeasuredFont{"System", 13.2, false, false}));

} // namespace
} // namespace rilo
