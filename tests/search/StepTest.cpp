/*
 * Tests the search commands find, replaceStep and replaceAll run straight on a Search object over
 * the fixture's workspace, and Ctrl+N, which repeats the last command. Each test places a drawn
 * text in the active box, where brackets mark the selection and a bar marks the caret. It then
 * runs a command and compares the drawn box after it and after each Ctrl+N. Several tests start a
 * step-wise replace and then disturb it, to pin down which selected match the next step may
 * overwrite.
 */
#include "search/SearchFixture.h"
#include "support/DrawnText.h"
#include "support/EditorFixture.h"

#include <vector>

namespace rilo::test {
namespace {

enum class Start { Find, Replace };

// One row of the table: the box before, the command to start with, its search text and
// replacement, the case flag, and the drawn boxes that should follow.
struct StepCase {
    const char* name;
    const char* before;
    Start start;
    const char* what;
    const char* with;
    // Case flag passed as the commands' third argument; by the rows below, 0 keeps case and 1
    // ignores it.
    qint16 che;
    // The box after the command, then after each Ctrl+N.
    std::vector<const char*> after;
};

// Reads a UTF-8 literal, so the full-width and other non-ASCII texts in the tables reach the
// search unchanged.
QString u(const char* s) { return QString::fromUtf8(s); }

class Steps : public SearchFixture {
protected:
    // Returned as std::string so that a failed EXPECT_EQ prints both drawn texts.
    std::string drawn() { return DrawnText::of(active()).drawn().toStdString(); }
    // A step-wise replace of cat by dog that has selected the match at 4.
    void replaceStarted() {
        // Caret at 0: the step passes over the match at the caret and selects the one at 4, which
        // is left pending for the next step.
        DrawnText::parse("|cat cat cat").placeIn(active());
        search.replaceStep(u("cat"), u("dog"), 0);
        ASSERT_EQ(drawn(), "cat [cat] cat");
    }
};

TEST_F(Steps, FindAndStepWiseReplace) {
    // Worked row, "replace step by step": the command selects the cat at 2; the first Ctrl+N
    // writes dog there and selects the cat at 6; the second writes dog and, finding no more,
    // leaves the caret at the end; the third changes nothing.
    const StepCase cases[] = {
        {"find passes over the match at the caret",
         "|cat cat",
         Start::Find,
         "cat",
         "",
         0,
         {"cat [cat]", "cat [cat]"}},
        {"find steps through overlaps",
         "|aaaa",
         Start::Find,
         "aa",
         "",
         0,
         {"a[aa]a", "aa[aa]", "aa[aa]"}},
        {"find from a selection",
         "[cat] cat cat",
         Start::Find,
         "cat",
         "",
         0,
         {"cat [cat] cat", "cat cat [cat]"}},
        {"nothing found keeps the selection", "a[bc]d", Start::Find, "zz", "", 0, {"a[bc]d"}},
        {"case kept", "|a Cat", Start::Find, "cat", "", 0, {"|a Cat"}},
        {"case ignored", "|a Cat", Start::Find, "cat", "", 1, {"a [Cat]"}},
        {"full-width case ignored", "|x ｃａｔ", Start::Find, "ＣＡＴ", "", 1, {"x [ｃａｔ]"}},
        {"empty search text moves one on", "|abc", Start::Find, "", "", 0, {"a|bc", "ab|c"}},
        {"replace step by step",
         "|x cat cat",
         Start::Replace,
         "cat",
         "dog",
         0,
         {"x [cat] cat", "x dog [cat]", "x dog dog|", "x dog dog|"}},
        {"match right after a replacement is passed over",
         "|catcat",
         Start::Replace,
         "cat",
         "dog",
         0,
         {"cat[cat]", "catdog|"}},
        {"replacement holding the search text",
         "|x cat cat",
         Start::Replace,
         "cat",
         "cats",
         0,
         {"x [cat] cat", "x cats [cat]", "x cats cats|"}},
        {"replace with case ignored",
         "|x CAT Cat",
         Start::Replace,
         "cat",
         "dog",
         1,
         {"x [CAT] Cat", "x dog [Cat]", "x dog dog|"}},
    };
    // The box is set afresh for each row, but the same Search object serves all of them.
    for (const auto& c : cases) {
        DrawnText::parse(c.before).placeIn(active());
        if (c.start == Start::Find)
            search.find(u(c.what), c.che);
        else
            search.replaceStep(u(c.what), u(c.with), c.che);
        // Streaming the row's name into the failure message tells which row failed.
        EXPECT_EQ(drawn(), c.after[0]) << c.name;
        for (size_t i = 1; i < c.after.size(); ++i) {
            ctrlN();
            // The step number counts the Ctrl+N presses made so far in this row.
            EXPECT_EQ(drawn(), c.after[i]) << c.name << ", step " << i;
        }
    }
}

TEST_F(Steps, CtrlNBeforeAnySearchChangesNothing) {
    DrawnText::parse("ab|c").placeIn(active());
    ctrlN();
    EXPECT_EQ(drawn(), "ab|c");
}

// A replaceStep that selected a match leaves replacePending at 1; the find after it sets its own
// search text and case flag, clears replacePending, and keeps the replacement "b" from before.
TEST_F(Steps, SearchStateOfEachCommand) {
    active().setText(u("cat"));
    search.replaceStep(u("a"), u("b"), 1);
    EXPECT_EQ(search.state().mode, SearchMode::StepReplace);
    EXPECT_EQ(search.state().replacePending, 1);
    search.find(u("c"), 0);
    EXPECT_EQ(search.state().mode, SearchMode::Find);
    EXPECT_EQ(search.state().searchText, u("c"));
    EXPECT_EQ(search.state().replacement, u("b"));
    EXPECT_EQ(search.state().ignoreCase, 0);
    EXPECT_EQ(search.state().replacePending, 0);
}

// A step overwrites nothing but the match that the previous step of the same
// step-wise replace selected.
TEST_F(Steps, FindDoesNotReplaceThePendingMatch) {
    // The find uses the same search text, yet it only moves on to the next match and does not
    // write dog into the selected one.
    replaceStarted();
    search.find(u("cat"), 0);
    EXPECT_EQ(drawn(), "cat cat [cat]");
}

TEST_F(Steps, NewReplaceDoesNotReplaceThePendingMatch) {
    replaceStarted();
    // A new step-wise replace does not inherit the pending match: the selected cat stays and the
    // next one is selected.
    search.replaceStep(u("cat"), u("cow"), 0);
    EXPECT_EQ(drawn(), "cat cat [cat]");
}

TEST_F(Steps, StepAfterReplaceAllReplacesNothing) {
    replaceStarted();
    // Whatever replaceAll left behind, the Ctrl+N that follows selects the next cat and writes no
    // dog.
    search.replaceAll(u("zzz"), u("y"), 0); // finds nothing: the selection stays
    ASSERT_EQ(drawn(), "cat [cat] cat");
    ctrlN();
    EXPECT_EQ(drawn(), "cat cat [cat]");
}

TEST_F(Steps, StepAfterOneThatFoundNothingReplacesNothing) {
    DrawnText::parse("|cat x cat").placeIn(active());
    // The cat at 0 is under the caret and passed over, so this selects the one at 6; the Ctrl+N
    // below replaces it and finds nothing more.
    search.replaceStep(u("cat"), u("dog"), 0);
    ctrlN();
    ASSERT_EQ(drawn(), "cat x dog|");
    active().setSelStart(0);
    active().setSelLength(3);
    // The step before found nothing, so the hand-made selection of a matching cat is not replaced;
    // with no match after it, the selection stays.
    ctrlN();
    EXPECT_EQ(drawn(), "[cat] x dog");
}

TEST_F(Steps, StepAfterTheUserMovedTheSelectionReplacesNothing) {
    replaceStarted();
    // Same text and length as the pending match, but at another place, so it is not overwritten.
    active().setSelStart(8); // another occurrence, same length
    active().setSelLength(3);
    ctrlN();
    EXPECT_EQ(drawn(), "cat cat [cat]");
}

TEST_F(Steps, StepAfterTheUserEditedTheMatchReplacesNothing) {
    replaceStarted();
    // Typing replaces the selected match; the span 4..7 selected next now holds "X c", so the step
    // finds the cat at 6 instead.
    active().type(u("X")); // "cat X cat"
    active().setSelStart(4);
    active().setSelLength(3);
    ctrlN();
    EXPECT_EQ(drawn(), "cat X [cat]");
}

TEST_F(Steps, StepAfterTheWrapToggleReplacesNothing) {
    replaceStarted();
    // Switching wrap makes active() return the wrapped box, so the same span there is not the
    // pending match.
    modelWorkspace.workspace.switchWrapOn(true);
    active().setSelStart(4);
    active().setSelLength(3);
    ctrlN();
    EXPECT_EQ(drawn(), "cat cat [cat]");
}

// Search texts of any length, matches anywhere.
TEST_F(Steps, LongSearchTextFarIntoTheDocument) {
    // A search text of 303 units, placed past 70000 units so that the match lies far from the
    // start.
    const QString what = QString(300, u'q') + u("end");
    active().setText(QString(70000, u'x') + what + u("x") + what);
    search.replaceStep(what, u("R"), 0);
    EXPECT_EQ(active().selStart(), 70000);
    EXPECT_EQ(active().selLength(), what.size());
    ctrlN();
    // Worked numbers: the match at 70000 becomes the one-letter "R", then "x", so the next match
    // starts at 70002.
    EXPECT_EQ(active().selStart(), 70000 + 1 + 1);
    EXPECT_EQ(active().text().mid(70000, 3), u("Rx") + what.left(1));
}

} // namespace
} // namespace rilo::test
