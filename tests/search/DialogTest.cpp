#include "search/Search.h"
#include "support/DrawnText.h"
#include "support/EditorFixture.h"

#include <algorithm>

namespace rilo::test {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class SearchDialog : public EditorFixture {
protected:
    Form4* dialog() { return form->search->dialog(); }
    ModelTextBox& text(int i) { return static_cast<ModelTextBox&>(*dialog()->Text1[i]); }
    ModelCheckBox& check(int i) { return static_cast<ModelCheckBox&>(*dialog()->Check1[i]); }
    ModelWindow& dialogWindow() { return static_cast<ModelWindow&>(*dialog()->window); }
    bool windowExists(Window* w) {
        return std::find(tk.windows.begin(), tk.windows.end(), w) != tk.windows.end();
    }
    std::string drawn() { return DrawnText::of(active()).drawn().toStdString(); }
    // Opens a mode with "foo" selected in the editor.
    void openWithFoo(bool find) {
        DrawnText::parse("x [foo] y").placeIn(active());
        find ? form->kenns->trigger() : form->chikan->trigger();
        ASSERT_NE(dialog(), nullptr);
    }
};

TEST_F(SearchDialog, OpensInEachModeWithTheSelectionSelectedInItsSearchBox) {
    for (bool find : {true, false}) {
        openWithFoo(find);
        const int b = find ? 3 : 0;
        EXPECT_EQ(dialogWindow().caption(), find ? u("検索") : u("置換"));
        EXPECT_TRUE(dialogWindow().isVisible());
        EXPECT_EQ(dialog()->Frame1->visible(), find);
        EXPECT_EQ(text(0).visible(), !find);
        EXPECT_EQ(text(b).text(), u("foo"));
        EXPECT_EQ(text(b).selStart(), 0);
        EXPECT_EQ(text(b).selLength(), 3);
        EXPECT_TRUE(text(b).hasFocus());
        EXPECT_EQ(text(1).text(), QString());
        dialog()->Command1_Click(find ? 3 : 1);
        tk.processEvents();
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(SearchDialog, DesignOfTheWindowAndItsControls) {
    openWithFoo(true);
    EXPECT_EQ(dialogWindow().kind, WindowKind::Tool);
    EXPECT_EQ(dialogWindow().scaleWidth(), 4536);
    EXPECT_EQ(dialogWindow().scaleHeight(), 1440);
    EXPECT_EQ(dialog()->Frame1->geometry(), (Rect{0, 0, 4692, 1332}));

    Form4& d = *dialog();
    const QString search = u("検索語句"), start = u("開始"), cancel = u("キャンセル");
    const struct {
        const Control* control;
        QString caption;
        Rect r;
    } design[] = {
        {d.Label1[3], search, {120, 240, 852, 252}},
        {d.Text1[3], {}, {960, 240, 2055, 288}},
        {d.Command1[2], start, {3120, 240, 1212, 255}},
        {d.Command1[3], cancel, {3120, 720, 1212, 252}},
        {d.Check1[1], u("大文字･小文字を区別しない"), {240, 720, 2532, 252}},
        {d.Label1[0], search, {120, 120, 852, 252}},
        {d.Text1[0], {}, {960, 120, 2055, 285}},
        {d.Label1[1], u("置換語句"), {120, 600, 852, 252}},
        {d.Text1[1], {}, {960, 600, 2055, 285}},
        {d.Command1[0], start, {3120, 120, 1212, 255}},
        {d.Command1[1], cancel, {3120, 600, 1212, 252}},
        {d.Command1[4], u("すべて置換"), {3120, 1080, 1212, 252}},
        {d.Check1[0], u("大文字･小文字を区別しない"), {240, 1080, 2532, 252}},
    };
    for (const auto& c : design) {
        EXPECT_EQ(c.control->geometry(), c.r) << c.caption.toStdString();
        QString caption;
        if (auto* l = dynamic_cast<const Label*>(c.control))
            caption = l->caption();
        else if (auto* b = dynamic_cast<const Button*>(c.control))
            caption = b->caption();
        else if (auto* k = dynamic_cast<const CheckBox*>(c.control))
            caption = k->caption();
        EXPECT_EQ(caption, c.caption);
    }
    for (auto* b : d.Command1)
        EXPECT_FALSE(static_cast<ModelButton*>(b)->isDefault);
    EXPECT_EQ(text(3).font(), (FontSpec{u("ＭＳ Ｐゴシック"), 10.2}));
    EXPECT_EQ(text(0).font(), (FontSpec{u("ＭＳ Ｐゴシック"), 9.6}));
    EXPECT_EQ(text(1).font(), (FontSpec{u("ＭＳ Ｐゴシック"), 9.6}));
    EXPECT_FALSE(check(0).checked());
    EXPECT_FALSE(check(1).checked());
}

TEST_F(SearchDialog, OpenDialogSwitchesModeAndTakesTheNewSelection) {
    openWithFoo(true);
    Form4* first = dialog();
    DrawnText::parse("[ba]r").placeIn(active());
    form->chikan->trigger();
    EXPECT_EQ(dialog(), first);
    EXPECT_EQ(dialogWindow().caption(), u("置換"));
    EXPECT_FALSE(dialog()->Frame1->visible());
    EXPECT_EQ(text(0).text(), u("ba"));
    EXPECT_TRUE(text(0).hasFocus());
}

TEST_F(SearchDialog, FindStartHandsTheTextAndModeToTann) {
    openWithFoo(true);
    DrawnText::parse("|a Foo foo").placeIn(active());
    text(3).setText(u("FOO"));
    check(1).userClick();
    Window* w = dialog()->window.get();
    dialog()->Command1_Click(2);
    EXPECT_EQ(drawn(), "a [Foo] foo");
    EXPECT_EQ(form->st.sche, 1);
    EXPECT_FALSE(w->isVisible());
    tk.processEvents();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(windowExists(w));
}

TEST_F(SearchDialog, ReplaceStartAndReplaceAllHandTheirTexts) {
    openWithFoo(false);
    DrawnText::parse("|a cat cat").placeIn(active());
    text(0).setText(u("cat"));
    text(1).setText(u("dog"));
    dialog()->Command1_Click(0);
    EXPECT_EQ(drawn(), "a [cat] cat");
    EXPECT_EQ(form->st.skae, u("dog"));

    form->chikan->trigger();
    text(0).setText(u("CAT"));
    text(1).setText(u("cow"));
    check(0).userClick();
    dialog()->Command1_Click(4);
    EXPECT_EQ(drawn(), "a cow cow|");
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SearchDialog, EnterInASearchBoxStartsItsCommand) {
    openWithFoo(true);
    DrawnText::parse("|foo foo").placeIn(active());
    text(3).typeKey(keys::Enter);
    EXPECT_EQ(drawn(), "foo [foo]");
    EXPECT_EQ(form->st.smode, 2);

    openWithFoo(false);
    text(1).setText(u("bar"));
    text(1).typeKey(keys::Enter);
    EXPECT_NE(dialog(), nullptr) << "Enter in the replacement box starts nothing";
    EXPECT_EQ(drawn(), "x [foo] y");
    text(0).typeKey(keys::Enter);
    EXPECT_EQ(form->st.smode, 1);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SearchDialog, CancelAndCloseBoxChangeNothingAndANewDialogStartsClear) {
    openWithFoo(false);
    check(0).userClick();
    text(1).setText(u("r"));
    dialog()->Command1_Click(1);
    tk.processEvents();
    EXPECT_EQ(drawn(), "x [foo] y");
    EXPECT_EQ(form->st.smode, 0);

    openWithFoo(false);
    EXPECT_FALSE(check(0).checked());
    EXPECT_EQ(text(1).text(), QString());
    dialogWindow().close();
    tk.processEvents();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SearchDialog, ClosingTheEditorClosesTheDialog) {
    openWithFoo(true);
    Window* w = dialog()->window.get();
    form->st.dirty = 0;
    int cancel = 0;
    form->Form_Unload(cancel);
    EXPECT_FALSE(w->isVisible());
    tk.processEvents();
    EXPECT_EQ(dialog(), nullptr);
}

} // namespace
} // namespace rilo::test
