/*
 * Tests Matcher, which holds a search text and a compare mode, and findInBox, which searches a
 * text box with one. indexIn looks for the text in a string from a given position, and matches
 * compares a whole string with it. findInBox reads the box in pieces, and the tests check that a
 * match found across a piece edge lies where it lies in the whole text. Positions count UTF-16
 * units, and -1 means no match.
 */
#include "search/TextSearch.h"
#include "platform/model/ModelTextBox.h"

#include <gtest/gtest.h>

namespace rilo::test {
namespace {

// One row: the text, the start position, the search text, the compare mode and the position
// expected.
struct FindCase {
    const char* name;
    const char* text;
    Pos from;
    const char* what;
    qint16 mode;
    Pos expected;
};

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(FindPrimitive, PositionsAndCompareModes) {
    // Worked rows: in "aaaa", "aa" from 2 is found at 2 and from 3 not at all. An empty search
    // text is found at the start position only while it is below the length. IgnoreCase folds
    // letter to letter, so ß never becomes SS and width and kana type still differ. A letter
    // outside the basic plane, two units long, pushes "Cat" to position 2.
    const FindCase cases[] = {
        {"next occurrence", "cat cat", 1, "cat", compare::Exact, 4},
        {"at from itself", "cat cat", 0, "cat", compare::Exact, 0},
        {"overlapping", "aaaa", 2, "aa", compare::Exact, 2},
        {"none left", "aaaa", 3, "aa", compare::Exact, -1},
        {"from past the end", "abc", 10, "a", compare::Exact, -1},
        {"empty text at from", "abc", 2, "", compare::Exact, 2},
        {"empty text at the end", "abc", 3, "", compare::Exact, -1},
        {"case differs, exact", "a Cat", 0, "cat", compare::Exact, -1},
        {"case differs, ignored", "a Cat", 0, "cat", compare::IgnoreCase, 2},
        {"upper search text", "a cat", 0, "CAT", compare::IgnoreCase, 2},
        {"full-width letters", "x ｃａｔ", 0, "ＣＡＴ", compare::IgnoreCase, 2},
        {"width is not ignored", "x ｃａｔ", 0, "cat", compare::IgnoreCase, -1},
        {"kana type is not ignored", "アイ", 0, "あい", compare::IgnoreCase, -1},
        {"half-width kana is not ignored", "ｶﾞ", 0, "ガ", compare::IgnoreCase, -1},
        {"no expansion of sharp s", "straße", 0, "STRASSE", compare::IgnoreCase, -1},
        {"final sigma", "ΟΔΟΣ", 0, "οδος", compare::IgnoreCase, 0},
        {"outside the basic plane", "x\U00010428y", 0, "\U00010400", compare::IgnoreCase, 1},
        {"position after a pair", "\U00010400Cat", 0, "cAT", compare::IgnoreCase, 2},
    };
    // A Matcher is built per row, from the row's search text and mode.
    for (const auto& c : cases) {
        const Matcher m(u(c.what), c.mode);
        EXPECT_EQ(m.indexIn(u(c.text), c.from), c.expected) << c.name;
    }
}

// matches needs the whole string to equal the search text under the mode: "cats" is longer, so it
// does not match "Cat".
TEST(FindPrimitive, MatchesComparesOneOccurrence) {
    const Matcher m(u("Cat"), compare::IgnoreCase);
    EXPECT_TRUE(m.matches(u("cAT")));
    EXPECT_FALSE(m.matches(u("cats")));
    EXPECT_FALSE(Matcher(u("Cat"), compare::Exact).matches(u("cat")));
}

// The box is read piece by piece; a match that straddles the edge of a piece,
// or a surrogate pair cut by it, must be found as in the whole text.
TEST(FindInBox, FindsMatchesAcrossPieceEdges) {
    ModelTextBox box;
    const QString needle = u("NeedlE");
    // Start 0 and start 7 test that a start inside the text is kept to.
    for (Pos from : {0, 7}) {
        // Moving the needle one position at a time through the first 2500 units makes it straddle
        // every piece edge that falls in that range.
        for (Pos placed = from; placed < 2500; ++placed) {
            box.setText(QString(placed, u'x') + needle + QString(30, u'x'));
            ASSERT_EQ(findInBox(box, from, Matcher(needle, compare::Exact)), placed)
                << "from " << from;
            ASSERT_EQ(findInBox(box, from, Matcher(u("needle"), compare::IgnoreCase)), placed)
                << "from " << from;
        }
    }
}

TEST(FindInBox, FindsLettersOutsideTheBasicPlaneAtPieceEdges) {
    ModelTextBox box;
    const Matcher m(u("\U00010428"), compare::IgnoreCase);
    // At each offset the pair may be cut by a piece edge, and the lower-case search letter must
    // still find the upper-case pair.
    for (Pos at = 0; at < 500; ++at) {
        box.setText(QString(at, u'x') + u("\U00010400") + QString(30, u'x'));
        EXPECT_EQ(findInBox(box, 0, m), at) << at;
    }
}

TEST(FindInBox, EdgesOfTheText) {
    ModelTextBox box;
    box.setText(u("abcabc"));
    const Matcher abc(u("abc"), compare::Exact);
    // In "abcabc": from 1 the next "abc" is at 3; from 4 too little text is left; from 99 the
    // start is past the end.
    EXPECT_EQ(findInBox(box, 1, abc), 3);
    EXPECT_EQ(findInBox(box, 4, abc), -1);
    EXPECT_EQ(findInBox(box, 99, abc), -1);
    // An empty search text behaves as it does in indexIn: it is found at 5 and not at 6, the
    // length.
    EXPECT_EQ(findInBox(box, 5, Matcher({}, compare::Exact)), 5);
    EXPECT_EQ(findInBox(box, 6, Matcher({}, compare::Exact)), -1);
}

} // namespace
} // namespace rilo::test
