// The search commands as the editor window offers them: its menu items open
// the dialog, Ctrl+N in the editing box repeats the last search, a problem
// is told in a message box, and the dialog goes with the window.
#include "support/DrawnText.h"
#include "support/EditorFixture.h"

#include <algorithm>

namespace rilo::test {
namespace {

class SearchInEditor : public EditorFixture {
protected:
    std::string drawn() { return DrawnText::of(active()).drawn().toStdString(); }
    void ctrlN() { active().typeKey(keys::CtrlN); }
    // A control of the shown group of the dialog, by what names it.
    template <class T, class Name>
    static T& shown(ModelWindow& dialog, Name name, const QString& wanted) {
        for (T* c : dialog.controlsOf<T>())
            if (c->visible() && (c->*name)() == wanted)
                return *c;
        throw std::logic_error("no control " + wanted.toStdString());
    }
    static void typeText(ModelWindow& w, const QString& text) {
        for (QChar c : text)
            w.typeKey(c.unicode());
    }
};

TEST_F(SearchInEditor, TheMenuOpensTheDialogAndCtrlNRepeatsItsCommand) {
    DrawnText::parse("[cat] cat cat cat").placeIn(active());
    choose(u"findItem"_qs);
    // The selection is the search text, in the box that has the focus.
    ui.shownWindow(u"検索"_qs).typeKey(keys::Enter);
    EXPECT_EQ(drawn(), "cat [cat] cat cat");
    ctrlN();
    EXPECT_EQ(drawn(), "cat cat [cat] cat");

    choose(u"replaceItem"_qs);
    ModelWindow& replace = ui.shownWindow(u"置換"_qs);
    shown<ModelTextBox>(replace, &TextBox::accessibleName, u"置換語句"_qs).setText(u"dog"_qs);
    replace.typeKey(keys::Enter);
    EXPECT_EQ(drawn(), "cat cat cat [cat]");
    ctrlN();
    EXPECT_EQ(drawn(), "cat cat cat dog|");
    tk.processEvents();
    EXPECT_EQ(ui.openWindow(u"置換"_qs), nullptr);
}

// Ctrl+N reaches the typing aids as any key does: a paste after it is not
// taken for the "<" typed before.
TEST_F(SearchInEditor, CtrlNBeforeAnySearchChangesNothing) {
    DrawnText::parse("ab|c").placeIn(active());
    ctrlN();
    EXPECT_EQ(drawn(), "ab|c");

    DrawnText::parse("|").placeIn(active());
    active().typeKey(u'<');
    choose(u"tagCompletionItem"_qs);
    ctrlN();
    active().paste(u"<"_qs);
    EXPECT_EQ(drawn(), "<<|");
}

TEST_F(SearchInEditor, AnInvalidExpressionIsToldInAMessageBox) {
    DrawnText::parse("|a)b").placeIn(active());
    choose(u"findItem"_qs);
    ModelWindow& find = ui.shownWindow(u"検索"_qs);
    typeText(find, u"a)b"_qs);
    shown<ModelCheckBox>(find, &ModelCheckBox::caption, u"正規表現"_qs).userClick();
    find.typeKey(keys::Enter);
    EXPECT_EQ(drawn(), "|a)b");
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(u"2 文字目"_qs))
        << messages().shown[0].text.toStdString();
    EXPECT_EQ(messages().shown[0].title, u"検索"_qs);
}

TEST_F(SearchInEditor, ClosingTheEditorClosesTheDialog) {
    DrawnText::parse("x [foo] y").placeIn(active());
    choose(u"findItem"_qs);
    ModelWindow* dialog = &ui.shownWindow(u"検索"_qs);
    messages().answers = {MessageBox::Answer::No};
    ASSERT_TRUE(window().close());
    EXPECT_FALSE(dialog->isVisible());
    tk.processEvents();
    EXPECT_TRUE(std::find(tk.windows.begin(), tk.windows.end(), dialog) == tk.windows.end());
}

} // namespace
} // namespace rilo::test
