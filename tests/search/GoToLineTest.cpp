/*
 * Tests reading a typed line number, clamped to the document's line count, and moving the caret to
 * the start of a line whatever line end precedes it.
 */
#include "search/GoToLine.h"
#include "platform/model/ModelTextBox.h"

#include <gtest/gtest.h>

namespace rilo {
namespace {

TEST(LineNumberFrom, ReadsTheNearestLine) {
    const struct {
        const char* typed;
        std::optional<Pos> line;
    } table[] = {
        {"3", 3},  {" 7 ", 7},  {"10", 10},   {"11", 10},  {"0", 1},
        {"-4", 1}, {"+2", 2},   {"１２", 10}, {"３", 3},   {"99999999999999999999999", 10},
        {"", {}},  {"two", {}}, {"3a", {}},   {"1.5", {}}, {"-", {}},
        {"٣", {}}, // a digit, but not one a line number is written in
    };
    // Numbers are clamped to 1..count. Full-width digits are read, and an overflowing number
    // clamps to 10. Empty text, letters, fractions, a lone sign and Arabic-Indic digits give no
    // line.
    for (const auto& row : table)
        EXPECT_EQ(lineNumberFrom(QString::fromUtf8(row.typed), 10), row.line) << row.typed;
    // With a count of zero the result is still 1.
    EXPECT_EQ(lineNumberFrom(QStringLiteral("5"), 0), 1);
}

TEST(GoToLine, PutsTheCaretAtTheStartOfTheLineWhateverItsEnd) {
    ModelTextBox box;
    box.setText(QStringLiteral("a\r\nbb\ncc\rd"));
    EXPECT_EQ(box.lineCount(), 4);
    const Pos starts[] = {0, 3, 6, 9};
    for (int line = 1; line <= 4; ++line) {
        box.select(1, 1);
        goToLine(box, line);
        EXPECT_EQ(box.selStart(), starts[line - 1]);
        EXPECT_EQ(box.selLength(), 0);
        EXPECT_EQ(box.lineOf(box.selStart()), line - 1);
    }
    // A line past the end goes to the start of the last line, 9. On empty text the caret stays at
    // 0.
    goToLine(box, 40);
    EXPECT_EQ(box.selStart(), 9);
    box.setText(QString());
    goToLine(box, 3);
    EXPECT_EQ(box.selStart(), 0);
}

} // namespace
} // namespace rilo
