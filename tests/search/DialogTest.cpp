/*
 * Tests the find and replace dialog that SearchDialogs builds on the model toolkit, whose windows
 * and controls keep captions, placement, focus and fonts in memory where the tests can read them.
 * The fixture makes a main window to own the dialog and passes SearchDialogs the search commands
 * and workspace from SearchFixture. Editor text is placed and read back through DrawnText, where
 * brackets mark the selection and a bar marks the caret. Each test opens a mode, fills boxes,
 * starts or cancels a command, then checks the editor, search.state(), and whether the dialog and
 * its window are gone after tk.processEvents().
 */
#include "platform/model/ModelToolkit.h"
#include "search/Search.h"
#include "search/SearchFixture.h"
#include "support/DrawnText.h"
#include "support/Layout.h"
#include "ui/SearchDialogs.h"

#include <algorithm>

namespace rilo::test {
namespace {

// Turns UTF-8 literals, such as the Japanese captions, into QString.
QString u(const char* s) { return QString::fromUtf8(s); }

// The find and replace dialog over a window of its own, on the search
// commands of a model workspace.
class SearchDialogTest : public SearchFixture {
protected:
    // Null while no dialog is open; the tests read it after processEvents to see that a closed
    // dialog was destroyed.
    SearchDialog* dialog() { return dialogs.dialog(); }
    // These static_casts assume the controls were made by the model toolkit tk.
    static ModelTextBox& model(TextBox* b) { return static_cast<ModelTextBox&>(*b); }
    static ModelCheckBox& model(CheckBox* c) { return static_cast<ModelCheckBox&>(*c); }
    ModelTextBox& replaceSearchBox() { return model(dialog()->replaceSearchBox); }
    ModelTextBox& replacementBox() { return model(dialog()->replacementBox); }
    ModelTextBox& findBox() { return model(dialog()->findBox); }
    ModelWindow& dialogWindow() { return static_cast<ModelWindow&>(*dialog()->window); }
    // Searches the toolkit's list of windows for the pointer, so a closed dialog's window can be
    // shown to be gone.
    bool windowExists(Window* w) {
        return std::find(tk.windows.begin(), tk.windows.end(), w) != tk.windows.end();
    }
    std::string drawn() { return DrawnText::of(active()).drawn().toStdString(); }
    // Opens a mode with "foo" selected in the editor.
    void openWithFoo(bool find) {
        // An ASSERT in this void helper returns only from the helper, not from the calling test.
        DrawnText::parse("x [foo] y").placeIn(active());
        find ? dialogs.openFind() : dialogs.openReplace();
        ASSERT_NE(dialog(), nullptr);
    }

    // Declaration order matters: tk and owner must exist before dialogs binds to them, and dialogs
    // is destroyed first.
    ModelToolkit tk;
    std::unique_ptr<Window> owner = tk.createWindow(WindowKind::Main);
    SearchDialogs dialogs{tk, search, modelWorkspace.workspace, *owner};
};

TEST_F(SearchDialogTest, OpensInEachModeWithTheSelectionSelectedInItsSearchBox) {
    // Runs find, then replace. Cancel followed by processEvents leaves dialog() null, so the
    // second pass opens a fresh dialog.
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

// What the user sees of each mode: its controls inside the window and none
// over another, each box named by the label before it, the buttons in a
// column beside the boxes, the ignore-case box below them.
TEST_F(SearchDialogTest, DesignOfTheWindowAndItsControls) {
    openWithFoo(true);
    EXPECT_EQ(dialogWindow().kind, WindowKind::Tool);

    SearchDialog& d = *dialog();
    // Only the find mode's controls are given findGroup as their frame.
    const Control* frame = d.findGroup;
    const Placed findLabel("find label", d.findLabel, frame),
        findField("find box", d.findBox, frame), findStart("find start", d.findStartButton, frame),
        findCancel("find cancel", d.findCancelButton, frame),
        findIgnoreCase("find ignore case", d.findIgnoreCase, frame);
    const Placed searchLabel("search label", d.replaceSearchLabel),
        searchField("search box", d.replaceSearchBox),
        replacementLabel("replacement label", d.replacementLabel),
        replacementField("replacement box", d.replacementBox),
        replaceStart("replace start", d.replaceStartButton),
        replaceCancel("replace cancel", d.replaceCancelButton),
        replaceAll("replace all", d.replaceAllButton),
        replaceIgnoreCase("replace ignore case", d.replaceIgnoreCase);
    const std::vector<Placed> modes[] = {
        {findLabel, findField, findStart, findCancel, findIgnoreCase},
        {searchLabel, searchField, replacementLabel, replacementField, replaceStart, replaceCancel,
         replaceAll, replaceIgnoreCase},
    };
    for (const auto& controls : modes) {
        // Each mode is checked on its own, since the two modes are never shown together.
        EXPECT_TRUE(allInside(controls, dialogWindow().scaleWidth(), dialogWindow().scaleHeight()));
        EXPECT_TRUE(noTwoOverlap(controls));
    }
    EXPECT_TRUE(besideOnTheLeft(findLabel, findField));
    EXPECT_TRUE(besideOnTheLeft(searchLabel, searchField));
    EXPECT_TRUE(besideOnTheLeft(replacementLabel, replacementField));
    EXPECT_TRUE(inAColumn({findField, findIgnoreCase}));
    EXPECT_TRUE(inAColumn({searchField, replacementField, replaceIgnoreCase}));
    EXPECT_TRUE(inARow({findField, findStart}));
    EXPECT_TRUE(inARow({searchField, replaceStart}));
    EXPECT_TRUE(inAColumn({findStart, findCancel}));
    EXPECT_TRUE(inAColumn({replaceStart, replaceCancel, replaceAll}));

    const QString search = u("検索語句"), start = u("開始"), cancel = u("キャンセル"),
                  ignoreCase = u("大文字･小文字を区別しない");
    EXPECT_EQ(d.findLabel->caption(), search);
    EXPECT_EQ(d.replaceSearchLabel->caption(), search);
    EXPECT_EQ(d.replacementLabel->caption(), u("置換語句"));
    EXPECT_EQ(d.findStartButton->caption(), start);
    EXPECT_EQ(d.replaceStartButton->caption(), start);
    EXPECT_EQ(d.findCancelButton->caption(), cancel);
    EXPECT_EQ(d.replaceCancelButton->caption(), cancel);
    EXPECT_EQ(d.replaceAllButton->caption(), u("すべて置換"));
    EXPECT_EQ(d.findIgnoreCase->caption(), ignoreCase);
    EXPECT_EQ(d.replaceIgnoreCase->caption(), ignoreCase);
    // No button is the default, so Enter is left to the boxes (see
    // EnterInASearchBoxStartsItsCommand).
    for (auto* b : {d.replaceStartButton, d.replaceCancelButton, d.findStartButton,
                    d.findCancelButton, d.replaceAllButton})
        EXPECT_FALSE(static_cast<ModelButton*>(b)->isDefault);
    // The find box is set larger than the two replace boxes: 10.2 against 9.6.
    EXPECT_EQ(d.findBox->font(), (FontSpec{u("ＭＳ Ｐゴシック"), 10.2}));
    EXPECT_EQ(d.replaceSearchBox->font(), (FontSpec{u("ＭＳ Ｐゴシック"), 9.6}));
    EXPECT_EQ(d.replacementBox->font(), (FontSpec{u("ＭＳ Ｐゴシック"), 9.6}));
    EXPECT_FALSE(d.replaceIgnoreCase->checked());
    EXPECT_FALSE(d.findIgnoreCase->checked());
}

TEST_F(SearchDialogTest, OpenDialogSwitchesModeAndTakesTheNewSelection) {
    openWithFoo(true);
    SearchDialog* first = dialog();
    DrawnText::parse("[ba]r").placeIn(active());
    // Opening the other mode while a dialog is open reuses the same dialog object, switches
    // caption and visible controls, and takes the new selection "ba".
    dialogs.openReplace();
    EXPECT_EQ(dialog(), first);
    EXPECT_EQ(dialogWindow().caption(), u("置換"));
    EXPECT_FALSE(dialog()->findGroup->visible());
    EXPECT_EQ(replaceSearchBox().text(), u("ba"));
    EXPECT_TRUE(replaceSearchBox().hasFocus());
}

// A selection of up to MaxTakenSelection code units, line breaks and all, is
// taken as the search text; a longer one is not (a departure from the first
// design, which takes any selection): the box keeps its text, selected.
TEST_F(SearchDialogTest, TakesASelectionOnlyUpToTheBound) {
    constexpr Pos bound = SearchDialog::MaxTakenSelection;
    static_assert(bound >= 256 && bound <= 8192);
    // Each row is 11 code units, and bound/11 + 2 rows leave room for select(1, bound + 1). For a
    // bound of 1024 that is 95 rows, or 1045 units.
    const QString lines = QStringLiteral("<p>ab</p>\r\n").repeated(int(bound / 11 + 2));
    for (bool find : {true, false}) {
        SCOPED_TRACE(find ? "find" : "replace");
        // A small multi-line selection is taken as it stands.
        active().setText(u("x<p>\r\n</p>y"));
        // Position 1 with length 9 covers "<p>\r\n</p>": 3 + 2 + 4 units.
        active().select(1, 9);
        find ? dialogs.openFind() : dialogs.openReplace();
        ModelTextBox& b = find ? findBox() : replaceSearchBox();
        EXPECT_EQ(b.text(), u("<p>\r\n</p>"));
        // Exactly at the bound: taken.
        active().setText(lines);
        active().select(1, bound);
        // b stays valid across reopening, because opening while a dialog is open keeps the same
        // dialog.
        find ? dialogs.openFind() : dialogs.openReplace();
        EXPECT_EQ(b.text(), lines.mid(1, bound));
        EXPECT_EQ(b.selStart(), 0);
        EXPECT_EQ(b.selLength(), bound);
        // One more: the box keeps what it had, all of it selected.
        b.setText(u("needle"));
        active().select(1, bound + 1);
        find ? dialogs.openFind() : dialogs.openReplace();
        EXPECT_EQ(b.text(), u("needle"));
        EXPECT_EQ(b.selStart(), 0);
        EXPECT_EQ(b.selLength(), 6);
        EXPECT_TRUE(b.hasFocus());
        // Select all of a larger document: the same.
        active().setText(lines.repeated(8));
        active().select(0, active().length());
        find ? dialogs.openFind() : dialogs.openReplace();
        EXPECT_EQ(b.text(), u("needle"));
        // The editor's own selection is left as it was: the whole text, eight times lines.
        EXPECT_EQ(active().selLength(), lines.size() * 8);
    }
}

TEST_F(SearchDialogTest, FindStartHandsTheTextAndModeToTann) {
    openWithFoo(true);
    DrawnText::parse("|a Foo foo").placeIn(active());
    findBox().setText(u("FOO"));
    // Ticking ignore case makes the search from the caret select "Foo" for "FOO", and
    // search.state().ignoreCase becomes 1.
    model(dialog()->findIgnoreCase).userClick();
    Window* w = dialog()->window.get();
    dialog()->findClicked();
    EXPECT_EQ(drawn(), "a [Foo] foo");
    EXPECT_EQ(search.state().ignoreCase, 1);
    // The window is hidden at once, but destroyed and removed from tk.windows only after
    // processEvents.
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
    // A step replace first only selects the first "cat" and records "dog"; the text stays as it
    // was.
    dialog()->replaceStepClicked();
    EXPECT_EQ(drawn(), "a [cat] cat");
    EXPECT_EQ(search.state().replacement, u("dog"));

    dialogs.openReplace();
    replaceSearchBox().setText(u("CAT"));
    replacementBox().setText(u("cow"));
    model(dialog()->replaceIgnoreCase).userClick();
    // Replace all changes both matches to "cow", leaves the caret at the end, and the dialog is
    // already null without processEvents.
    dialog()->replaceAllClicked();
    EXPECT_EQ(drawn(), "a cow cow|");
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SearchDialogTest, EnterInASearchBoxStartsItsCommand) {
    openWithFoo(true);
    DrawnText::parse("|foo foo").placeIn(active());
    // The expected result selects the second foo after the caret.
    findBox().typeKey(keys::Enter);
    EXPECT_EQ(drawn(), "foo [foo]");
    EXPECT_EQ(search.state().mode, SearchMode::Find);

    openWithFoo(false);
    replacementBox().setText(u("bar"));
    // Enter in the replacement box leaves the dialog open and the editor unchanged; Enter in the
    // search box starts a step replace and closes the dialog.
    replacementBox().typeKey(keys::Enter);
    EXPECT_NE(dialog(), nullptr) << "Enter in the replacement box starts nothing";
    EXPECT_EQ(drawn(), "x [foo] y");
    replaceSearchBox().typeKey(keys::Enter);
    EXPECT_EQ(search.state().mode, SearchMode::StepReplace);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SearchDialogTest, CancelAndCloseBoxChangeNothingAndANewDialogStartsClear) {
    openWithFoo(false);
    model(dialog()->replaceIgnoreCase).userClick();
    replacementBox().setText(u("r"));
    // Cancel discards the ticked box and the replacement text; the search mode stays None.
    dialog()->replaceCancelButton->click();
    tk.processEvents();
    EXPECT_EQ(drawn(), "x [foo] y");
    EXPECT_EQ(search.state().mode, SearchMode::None);

    openWithFoo(false);
    // A new dialog starts unticked and with an empty replacement box, so nothing carries over from
    // the cancelled one.
    EXPECT_FALSE(model(dialog()->replaceIgnoreCase).checked());
    EXPECT_EQ(replacementBox().text(), QString());
    // Closing the window has the same effect as cancel: the dialog is gone after processEvents.
    dialogWindow().close();
    tk.processEvents();
    EXPECT_EQ(dialog(), nullptr);
}

} // namespace
} // namespace rilo::test
