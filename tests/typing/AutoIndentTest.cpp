// Enter keeps the indentation; "{" and "}" take it a level in and out.
#include "support/DrawnText.h"
#include "support/EditorFixture.h"

namespace rilo::test {
namespace {

// One table row for a typing test. The name is reported when the row fails, and the before and
// after texts are compared as drawn text.
struct IndentCase {
    const char* name;
    const char* before; // with | for the caret or [...] for a selection
    const char* keys;   // \r is Enter
    const char* after;
};

class AutoIndenting : public EditorFixture {
protected:
    // Places the before text, types all the keys as one string, and draws the box back with its
    // caret or selection marks for comparison.
    void expectTyped(const IndentCase& c) {
        DrawnText::parse(c.before).placeIn(active());
        active().type(QString::fromUtf8(c.keys));
        EXPECT_EQ(DrawnText::of(active()).drawn().toStdString(), c.after) << c.name;
    }
};

// The mode is fixture state, so the test turns it off, checks one Enter, then turns it back on and
// checks the mark again.
TEST_F(AutoIndenting, IsOnAtFirstAndItsMenuItemTurnsItOff) {
    EXPECT_TRUE(item(u"autoIndentItem"_qs).checked());
    choose(u"autoIndentItem"_qs);
    EXPECT_FALSE(item(u"autoIndentItem"_qs).checked());
    // With the mode off, Enter inserts only the line end, and the caret lands at column 0 despite
    // the four spaces.
    expectTyped({"off", "    <li>x</li>|", "\r", "    <li>x</li>\r\n|"});
    choose(u"autoIndentItem"_qs);
    EXPECT_TRUE(item(u"autoIndentItem"_qs).checked());
}

// The brace cases take the extra level from the document's own indentation. After "  b {" in a
// two-space document the new line gets 4 spaces, and in a four-space one 8. Comment lines such as
// " * doc" do not set the level. "}" outdents one level only when the line before the caret is all
// indentation, so "    x}" stays as it is.
TEST_F(AutoIndenting, TypedKeys) {
    const IndentCase cases[] = {
        {"spaces kept", "    <li>x</li>|", "\r", "    <li>x</li>\r\n    |"},
        {"tabs kept", "\t\t<p>|", "\r", "\t\t<p>\r\n\t\t|"},
        {"mixed kept as they are", " \t x|", "\r", " \t x\r\n \t |"},
        {"no indentation", "<html>|", "\r", "<html>\r\n|"},
        {"middle of a line", "  ab|cd", "\r", "  ab\r\n  |cd"},
        {"inside the indentation", "  |  x", "\r", "  \r\n  |  x"},
        {"selection replaced", "    a[bc]d", "\r", "    a\r\n    |d"},
        {"brace: the document's level of 4", "class A {\r\n    void f() {|", "\r",
         "class A {\r\n    void f() {\r\n        |"},
        {"brace: the document's level of 2", "a {\r\n  b {|", "\r", "a {\r\n  b {\r\n    |"},
        {"brace: tabs", "x\r\n\tif (y) {|", "\r", "x\r\n\tif (y) {\r\n\t\t|"},
        {"brace: spaces after it", "f() {  |", "\r", "f() {  \r\n    |"},
        {"brace: comment lines do not set the level",
         "/**\r\n * doc\r\n */\r\nclass A {\r\n    f() {|", "\r",
         "/**\r\n * doc\r\n */\r\nclass A {\r\n    f() {\r\n        |"},
        {"closing brace outdents", "    f() {\r\n        |", "}", "    f() {\r\n    }|"},
        {"closing brace outdents a tab", "\t\t|", "}", "\t}|"},
        {"closing brace at column 0", "|", "}", "}|"},
        {"closing brace after text", "    x|", "}", "    x}|"},
        {"a block typed", "    if (a) {|", "\rb;\r}", "    if (a) {\r\n        b;\r\n    }|"},
    };
    for (const IndentCase& c : cases)
        expectTyped(c);
}

// With the line end set to LF, Enter, typed as \r, inserts "\n" and the two spaces of "  a". The
// caret at 3 is the end of that line.
TEST_F(AutoIndenting, FollowsTheDocumentsLineEnds) {
    active().setText(QStringLiteral("  a"));
    active().setLineEnd(LineEnd::Lf);
    active().setSelStart(3);
    active().type(QStringLiteral("\r"));
    EXPECT_EQ(active().text(), QStringLiteral("  a\n  "));
}

// The line break and its indentation are one edit: one undo takes both back,
// and tag completion goes on on the new line.
TEST_F(AutoIndenting, OneUndoStepAndTagCompletionGoesOn) {
    // Undo right after Enter restores "    <ul>" with both the break and its indentation gone.
    DrawnText::parse("    <ul>|").placeIn(active());
    active().type(QStringLiteral("\r"));
    active().undo();
    EXPECT_EQ(active().text(), QStringLiteral("    <ul>"));

    // With tag completion on, "<" typed after the new indentation still completes to "<[/]>",
    // where [/] is the selected slash.
    choose(u"tagCompletionItem"_qs);
    active().type(QStringLiteral("\r<"));
    EXPECT_EQ(DrawnText::of(active()).drawn(), QStringLiteral("    <ul>\r\n    <[/]>"));
}

} // namespace
} // namespace rilo::test
