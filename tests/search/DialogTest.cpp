#include "search/Search.h"
#include "support/DrawnText.h"
#include "support/EditorFixture.h"

#include <algorithm>

namespace rilo::test {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class SearchDialogTest : public EditorFixture {
protected:
    SearchDialog* dialog() { return form->searchDialogs.dialog(); }
    static ModelTextBox& model(TextBox* b) { return static_cast<ModelTextBox&>(*b); }
    static ModelCheckBox& model(CheckBox* c) { return static_cast<ModelCheckBox&>(*c); }
    ModelTextBox& replaceSearchBox() { return model(dialog()->replaceSearchBox); }
    ModelTextBox& replacementBox() { return model(dialog()->replacementBox); }
    ModelTextBox& findBox() { return model(dialog()->findBox); }
    ModelWindow& dialogWindow() { return static_cast<ModelWindow&>(*dialog()->window); }
    bool windowExists(Window* w) {
        return std::find(tk.windows.begin(), tk.windows.end(), w) != tk.windows.end();
    }
    std::string drawn() { return DrawnText::of(active()).drawn().toStdString(); }
    // Opens a mode with "foo" selected in the editor.
    void openWithFoo(bool find) {
        DrawnText::parse("x [foo] y").placeIn(active());
        find ? form->findItem->trigger() : form->replaceItem->trigger();
        ASSERT_NE(dialog(), nullptr);
    }
};

TEST_F(SearchDialogTest, OpensInEachModeWithTheSelectionSelectedInItsSearchBox) {
    for (bool find : {true, false}) {
        openWithFoo(find);
        ModelTextBox& b = find ? findBox() : replaceSearchBox();
        EXPECT_EQ(dialogWindow().caption(), find ? u("検索") : u("置換"));
        EXPECT_TRUE(dialogWindow().isVisible());
        EXPECT_EQ(dialog()->findGroup->visible(), find);
        EXPECT_EQ(replaceSearchBox().visible(), !find);
        EXPECT_EQ(b.text(), u("foo"));
        EXPECT_EQ(b.selStart(), 0);
        EXPECT_EQ(b.selLength(), 3);
        EXPECT_TRUE(b.hasFocus());
        EXPECT_EQ(replacementBox().text(), QString());
        (find ? dialog()->findCancelButton : dialog()->replaceCancelButton)->click();
        tk.processEvents();
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(SearchDialogTest, DesignOfTheWindowAndItsControls) {
    openWithFoo(true);
    EXPECT_EQ(dialogWindow().kind, WindowKind::Tool);
    EXPECT_EQ(dialogWindow().scaleWidth(), 4536);
    EXPECT_EQ(dialogWindow().scaleHeight(), 1440);
    EXPECT_EQ(dialog()->findGroup->geometry(), (Rect{0, 0, 4692, 1332}));

    SearchDialog& d = *dialog();
    const QString search = u("検索語句"), start = u("開始"), cancel = u("キャンセル");
    const struct {
        const Control* control;
        QString caption;
        Rect r;
    } design[] = {
        {d.findLabel, search, {120, 240, 852, 252}},
        {d.findBox, {}, {960, 240, 2055, 288}},
        {d.findStartButton, start, {3120, 240, 1212, 255}},
        {d.findCancelButton, cancel, {3120, 720, 1212, 252}},
        {d.findIgnoreCase, u("大文字･小文字を区別しない"), {240, 720, 2532, 252}},
        {d.replaceSearchLabel, search, {120, 120, 852, 252}},
        {d.replaceSearchBox, {}, {960, 120, 2055, 285}},
        {d.replacementLabel, u("置換語句"), {120, 600, 852, 252}},
        {d.replacementBox, {}, {960, 600, 2055, 285}},
        {d.replaceStartButton, start, {3120, 120, 1212, 255}},
        {d.replaceCancelButton, cancel, {3120, 600, 1212, 252}},
        {d.replaceAllButton, u("すべて置換"), {3120, 1080, 1212, 252}},
        {d.replaceIgnoreCase, u("大文字･小文字を区別しない"), {240, 1080, 2532, 252}},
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
    for (auto* b : {d.replaceStartButton, d.replaceCancelButton, d.findStartButton,
                    d.findCancelButton, d.replaceAllButton})
        EXPECT_FALSE(static_cast<ModelButton*>(b)->isDefault);
    EXPECT_EQ(findBox().font(), (FontSpec{u("ＭＳ Ｐゴシック"), 10.2}));
    EXPECT_EQ(replaceSearchBox().font(), (FontSpec{u("ＭＳ Ｐゴシック"), 9.6}));
    EXPECT_EQ(replacementBox().font(), (FontSpec{u("ＭＳ Ｐゴシック"), 9.6}));
    EXPECT_FALSE(model(dialog()->replaceIgnoreCase).checked());
    EXPECT_FALSE(model(dialog()->findIgnoreCase).checked());
}

TEST_F(SearchDialogTest, OpenDialogSwitchesModeAndTakesTheNewSelection) {
    openWithFoo(true);
    SearchDialog* first = dialog();
    DrawnText::parse("[ba]r").placeIn(active());
    form->replaceItem->trigger();
    EXPECT_EQ(dialog(), first);
    EXPECT_EQ(dialogWindow().caption(), u("置換"));
    EXPECT_FALSE(dialog()->findGroup->visible());
    EXPECT_EQ(replaceSearchBox().text(), u("ba"));
    EXPECT_TRUE(replaceSearchBox().hasFocus());
}

TEST_F(SearchDialogTest, FindStartHandsTheTextAndModeToTann) {
    openWithFoo(true);
    DrawnText::parse("|a Foo foo").placeIn(active());
    findBox().setText(u("FOO"));
    model(dialog()->findIgnoreCase).userClick();
    Window* w = dialog()->window.get();
    dialog()->findClicked();
    EXPECT_EQ(drawn(), "a [Foo] foo");
    EXPECT_EQ(form->search.state().ignoreCase, 1);
    EXPECT_FALSE(w->isVisible());
    tk.processEvents();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(windowExists(w));
}

TEST_F(SearchDialogTest, ReplaceStartAndReplaceAllHandTheirTexts) {
    openWithFoo(false);
    DrawnText::parse("|a cat cat").placeIn(active());
    replaceSearchBox().setText(u("cat"));
    replacementBox().setText(u("dog"));
    dialog()->replaceStepClicked();
    EXPECT_EQ(drawn(), "a [cat] cat");
    EXPECT_EQ(form->search.state().replacement, u("dog"));

    form->replaceItem->trigger();
    replaceSearchBox().setText(u("CAT"));
    replacementBox().setText(u("cow"));
    model(dialog()->replaceIgnoreCase).userClick();
    dialog()->replaceAllClicked();
    EXPECT_EQ(drawn(), "a cow cow|");
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SearchDialogTest, EnterInASearchBoxStartsItsCommand) {
    openWithFoo(true);
    DrawnText::parse("|foo foo").placeIn(active());
    findBox().typeKey(keys::Enter);
    EXPECT_EQ(drawn(), "foo [foo]");
    EXPECT_EQ(form->search.state().mode, SearchMode::Find);

    openWithFoo(false);
    replacementBox().setText(u("bar"));
    replacementBox().typeKey(keys::Enter);
    EXPECT_NE(dialog(), nullptr) << "Enter in the replacement box starts nothing";
    EXPECT_EQ(drawn(), "x [foo] y");
    replaceSearchBox().typeKey(keys::Enter);
    EXPECT_EQ(form->search.state().mode, SearchMode::StepReplace);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SearchDialogTest, CancelAndCloseBoxChangeNothingAndANewDialogStartsClear) {
    openWithFoo(false);
    model(dialog()->replaceIgnoreCase).userClick();
    replacementBox().setText(u("r"));
    dialog()->replaceCancelButton->click();
    tk.processEvents();
    EXPECT_EQ(drawn(), "x [foo] y");
    EXPECT_EQ(form->search.state().mode, SearchMode::None);

    openWithFoo(false);
    EXPECT_FALSE(model(dialog()->replaceIgnoreCase).checked());
    EXPECT_EQ(replacementBox().text(), QString());
    dialogWindow().close();
    tk.processEvents();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SearchDialogTest, ClosingTheEditorClosesTheDialog) {
    openWithFoo(true);
    Window* w = dialog()->window.get();
    form->document.setModified(false);
    int cancel = 0;
    form->onUnload(cancel);
    EXPECT_FALSE(w->isVisible());
    tk.processEvents();
    EXPECT_EQ(dialog(), nullptr);
}

} // namespace
} // namespace rilo::test
