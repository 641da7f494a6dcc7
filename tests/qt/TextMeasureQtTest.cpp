// The editing box places every character where Qt lays it out, whether it
// measures the text a character at a time (text that needs no shaping) or
// as a whole (marks that join the character before them).
#include "platform/qt/QtEditBox.h"

#include <QFontMetricsF>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

namespace rilo {
namespace {

using B = QsciScintillaBase;

struct MeasureCase {
    const char* family;
    bool bold;
    QString line;
};

void PrintTo(const MeasureCase& c, std::ostream* out) {
    *out << c.family << (c.bold ? " bold: " : ": ") << c.line.left(30).toStdString();
}

class TextMeasureQtTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(TextMeasureQtTest, EveryCharacterIsWhereQtLaysItOut) {
    const MeasureCase& c = GetParam();
    QWidget window;
    qt::QtEditBox box(&window, false);
    box.setGeometry({0, 0, 600, 300});
    window.show();
    box.setFont({QString::fromLatin1(c.family), 10.5, c.bold, false, false, false});
    box.setText(c.line);

    // The box's fonts are made without shaping and kerning, for the scripts
    // that need neither.
    QFont font(QString::fromLatin1(c.family));
    font.setPointSizeF(10.5);
    font.setBold(c.bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    const QFontMetricsF metrics(font, box.w->viewport());

    const long start = box.w->send(B::SCI_POINTXFROMPOSITION, 0, 0);
    for (qsizetype i = 1; i <= c.line.size(); ++i) {
        if (c.line.at(i - 1).isHighSurrogate())
            continue;
        const QString before = c.line.left(i);
        const long x = box.w->send(B::SCI_POINTXFROMPOSITION, 0, before.toUtf8().size()) - start;
        ASSERT_NEAR(double(x), metrics.horizontalAdvance(before), 1.0) << "at character " << i;
    }
}

const QString html = QStringLiteral("<p class=\"note\">AVATAR To WAVE, fi fl ff.</p>");
const QString japanese = QStringLiteral("日本語のテキストとｶﾀｶﾅ、全角ＡＢＣ。ひらがな");

INSTANTIATE_TEST_SUITE_P(
    Lines, TextMeasureQtTest,
    ::testing::Values(
        MeasureCase{"DejaVu Sans", false, html}, MeasureCase{"DejaVu Sans", true, html},
        MeasureCase{"DejaVu Sans Mono", false, html}, MeasureCase{"DejaVu Sans", false, japanese},
        MeasureCase{"IPAGothic", false, japanese + html},
        // Measured as a whole: a mark on the letter before it.
        MeasureCase{"DejaVu Sans", false,
                    QStringLiteral("cafe\u0301 nai\u0308ve re\u0301sume\u0301")},
        // Beyond the plane of the characters that are measured alone.
        MeasureCase{"DejaVu Sans", false, QStringLiteral("a\U0001D49Cb\U00020B9Fc")},
        // Cut into many segments, at spaces.
        MeasureCase{"DejaVu Sans", false, (html + japanese + QStringLiteral(" ")).repeated(12)}));

} // namespace
} // namespace rilo
