/*
 * Tests typing in a box with tag completion on and off. With it on, "<" gets a selected "/" and a
 * ">" after it, and "!" after "<" or before ">" becomes "!--". Each test places a drawn text,
 * sends keys one at a time, and compares the box drawn back, where | is the caret and [...] the
 * selection. Other tests count the change events an insertion raises and use a counting box to
 * show that the rule reads only the character before the caret.
 */
#include "typing/TagCompletion.h"
#include "support/ChangeCounter.h"
#include "support/DrawnText.h"
#include "support/EditorFixture.h"

namespace rilo::test {
namespace {

// The Delete key types no character, so press sends it through pressDelete instead of typeKey; a
// \x7f in a keys string stands for it.
constexpr QChar Delete(0x7f); // the Delete key, which types no character

struct KeyCase {
    const char* name;
    const char* before; // text, with | for the caret or [...] for a selection
    const char* keys;   // typed characters; \b is Backspace, \x7f the Delete key
    const char* after;
};

class TagCompletion : public EditorFixture {
protected:
    void place(const char* drawn) { DrawnText::parse(drawn).placeIn(active()); }
    // Each character goes through typeKey on its own, so the completion rule runs after every key,
    // as in real typing.
    void press(const char* keys) {
        for (QChar k : QString::fromUtf8(keys)) {
            if (k == Delete)
                active().pressDelete();
            else
                active().typeKey(k.unicode());
        }
    }
    void expectBox(const char* drawn, const char* name) {
        EXPECT_EQ(DrawnText::of(active()).drawn().toStdString(), drawn) << name;
    }
    // Choosing the menu item toggles the mode, so turnOn chooses it only when it is unchecked; an
    // unconditional choose would turn an active mode off.
    void turnOn() {
        if (!item(u"tagCompletionItem"_qs).checked())
            choose(u"tagCompletionItem"_qs);
    }
};

TEST_F(TagCompletion, MenuCommandTogglesModeAndCheckMark) {
    // The mode shows in what "<" does.
    const auto typedLt = [this] {
        place("|");
        press("<");
        return DrawnText::of(active()).drawn().toStdString();
    };
    ASSERT_FALSE(item(u"tagCompletionItem"_qs).checked());
    ASSERT_EQ(typedLt(), "<|");
    choose(u"tagCompletionItem"_qs);
    EXPECT_TRUE(item(u"tagCompletionItem"_qs).checked());
    EXPECT_EQ(typedLt(), "<[/]>");
    choose(u"tagCompletionItem"_qs);
    EXPECT_FALSE(item(u"tagCompletionItem"_qs).checked());
    EXPECT_EQ(typedLt(), "<|");
}

// Backspace over the selected slash leaves "<|>" and nothing more, while Delete over it sees "<"
// before the caret again and completes a second time, giving "<[/]>>". Full-width "＜" and "！"
// never complete.
TEST_F(TagCompletion, TypedKeysWithModeOn) {
    const KeyCase cases[] = {
        {"lt in empty box", "|", "<", "<[/]>"},
        {"tag name", "|", "<p", "<p|>"},
        {"longer tag name", "|", "<table", "<table|>"},
        {"end tag", "|", "</td", "</td|>"},
        {"comment start", "|", "<!", "<!--|"},
        {"lt inside text", "ab|cd", "<", "ab<[/]>cd"},
        {"lt replaces selection", "a[bc]d", "<", "a<[/]>d"},
        {"bang before other char", "a|b", "!", "a!|b"},
        {"bang at end", "a|", "!", "a!|"},
        {"bang before tag bracket", "<p|>", "!", "<p!--|"},
        {"gt typed after tag name", "|", "<p>", "<p>|>"},
        {"backspace over slash", "|", "<\b", "<|>"},
        {"delete over slash runs again", "|", "<\x7f", "<[/]>>"},
        {"full-width lt", "|", "＜ｐ", "＜ｐ|"},
        {"full-width bang", "<p|>", "！", "<p！|>"},
        {"lt then enter", "|", "<\r", "<\r\n|>"},
    };
    turnOn();
    for (const auto& c : cases) {
        place(c.before);
        press(c.keys);
        expectBox(c.after, c.name);
    }
}

// No turnOn here: the fixture starts with the mode off, as the toggle test asserts at its start.
TEST_F(TagCompletion, ModeOffInsertsOnlyTheCharacter) {
    const KeyCase cases[] = {
        {"lt", "|", "<", "<|"},
        {"comment", "|", "<!", "<!|"},
        {"bang before gt", "<p|>", "!", "<p!|>"},
    };
    for (const auto& c : cases) {
        place(c.before);
        press(c.keys);
        expectBox(c.after, c.name);
    }
}

// A "<" or "!" that comes before the caret without being typed (pasted
// here) completes only when the last key typed was that same character.
TEST_F(TagCompletion, UntypedCharacterCompletesOnlyAfterThatKey) {
    // The keys go into an empty box first. The case text is then placed and the character is
    // pasted. A pasted character completes only when the last key typed was that same character,
    // so a "!" pasted after a typed "<" stays plain.
    const struct {
        const char* name;
        const char* before;
        const char* keys; // typed first, in a box of their own
        const char* pasted;
        const char* after;
    } cases[] = {
        {"lt after a letter", "xa|", "a", "<", "xa<|"},
        {"lt after a typed lt", "x|", "<", "<", "x<[/]>"},
        {"bang after a letter", "<p|>", "p", "!", "<p!|>"},
        {"bang after a typed bang", "<p|>", "!", "!", "<p!--|"},
        {"bang after a typed lt", "<p|>", "<", "!", "<p!|>"},
    };
    turnOn();
    for (const auto& c : cases) {
        place("|");
        press(c.keys);
        place(c.before);
        active().paste(QString::fromUtf8(c.pasted));
        expectBox(c.after, c.name);
    }
}

// markSaved before each key shows that each edit sets modified on its own. Two changes are counted
// per key: the typed character and the completion's insertion nested inside it.
TEST_F(TagCompletion, OwnInsertionRaisesOneNestedChangeAndMarksModified) {
    turnOn();
    place("|");
    document().markSaved();
    EXPECT_EQ(countChanges(active(), [&] { press("<"); }), 2);
    EXPECT_TRUE(document().modified());
    document().markSaved();
    EXPECT_EQ(countChanges(active(), [&] { press("!"); }), 2);
    EXPECT_TRUE(document().modified());
    expectBox("<!--|", "comment");
}

// The assert makes sure wrapping is really on, so the keys reach the wrapping box.
TEST_F(TagCompletion, WorksOnTheWrappingBoxWhenItIsActive) {
    turnOn();
    choose(u"wrapItem"_qs);
    ASSERT_EQ((form->documents().wrapOn() ? 1 : 0), 1);
    press("<b");
    expectBox("<b|>", "wrapping box");
}

// The rule must cost the same on any document: it may read the character
// before the caret, never the whole text.
class CountingBox : public ModelTextBox {
public:
    // Counts every whole-text read; the counter is mutable because text() is const.
    QString text() const override {
        ++wholeReads;
        return ModelTextBox::text();
    }
    mutable int wholeReads = 0;
};

// The caret follows 1000 characters and a "<". The rule must still select its inserted "/" while
// wholeReads stays 0.
TEST(TagCompletionRule, ReadsOnlyTheCharacterBeforeTheCaret) {
    CountingBox box;
    box.setText(QString(1000, u'x') + QStringLiteral("<"));
    box.setSelStart(box.length());
    runCompletionRule('<', box);
    EXPECT_EQ(box.selText(), QStringLiteral("/"));
    EXPECT_EQ(box.wholeReads, 0);
}

} // namespace
} // namespace rilo::test
