// The palette entry editor on the model toolkit.
#include "support/Layout.h"
#include "support/PaletteFixture.h"

namespace rilo::test {
namespace {

// Each of the 12 slots gets its own tags, label and a back-off of 1, so the slot being shown can
// be told apart.
class EntryEditorTest : public PaletteFixture {
protected:
    void SetUp() override {
        PaletteFixture::SetUp();
        for (int i = 0; i < 12; ++i) {
            store.entries[i].opening = QStringLiteral("<tag%1>").arg(i);
            store.entries[i].closing = QStringLiteral("</tag%1>").arg(i);
            store.entries[i].label = QStringLiteral("label %1").arg(i);
            store.entries[i].caretBackoff = 1;
        }
    }
    ModelWindow& editorWindow() { return editorWindowOfEntries(); }
    // The box is cast to the model type so tests can read and set its selection.
    ModelTextBox& opening() { return static_cast<ModelTextBox&>(*editor()->openingBox); }
    QStringList shown() {
        return {editor()->openingBox->text(), editor()->closingBox->text(),
                editor()->labelBox->text()};
    }
};

// The caret starts at 5, which is the length 6 of "<tag0>" minus the back-off of 1.
TEST_F(EntryEditorTest, OpensOnSlotZeroWithItsDesignLayout) {
    windows.editPalette();
    ASSERT_NE(editor(), nullptr);
    PaletteEditor& e = *editor();
    EXPECT_EQ(editorWindow().kind, WindowKind::Tool);
    EXPECT_EQ(editorWindow().caption(), QStringLiteral("ツールフォーム変更"));
    EXPECT_TRUE(editorWindow().isVisible());
    EXPECT_TRUE(editorWindow().isActive());

    // The three boxes one under the other, each named by its label; 登録 and
    // the slot list beside them.
    const Placed openingLabel("opening label", e.openingLabel),
        openingBox("opening box", e.openingBox), closingLabel("closing label", e.closingLabel),
        closingBox("closing box", e.closingBox), labelLabel("label label", e.labelLabel),
        labelBox("label box", e.labelBox), registerButton("register button", e.registerButton),
        slotList("slot list", e.slotList);
    const std::vector<Placed> all = {openingLabel, openingBox, closingLabel,   closingBox,
                                     labelLabel,   labelBox,   registerButton, slotList};
    // The eight controls must fit the window without overlapping, each label to the left of its
    // box. The boxes form one column, and the button and slot list form another beside it.
    EXPECT_TRUE(allInside(all, editorWindow().scaleWidth(), editorWindow().scaleHeight()));
    EXPECT_TRUE(noTwoOverlap(all));
    EXPECT_TRUE(besideOnTheLeft(openingLabel, openingBox));
    EXPECT_TRUE(besideOnTheLeft(closingLabel, closingBox));
    EXPECT_TRUE(besideOnTheLeft(labelLabel, labelBox));
    EXPECT_TRUE(inAColumn({openingBox, closingBox, labelBox}));
    EXPECT_TRUE(inAColumn({registerButton, slotList}));
    EXPECT_TRUE(inARow({openingBox, registerButton}));
    EXPECT_TRUE(inARow({closingBox, slotList}));
    EXPECT_EQ(e.openingLabel->caption(), QStringLiteral("開始タグ"));
    EXPECT_EQ(e.closingLabel->caption(), QStringLiteral("閉じタグ"));
    EXPECT_EQ(e.labelLabel->caption(), QStringLiteral("ボタンラベル"));
    EXPECT_EQ(e.registerButton->caption(), QStringLiteral("登録"));
    // A screen reader names each box as its label does.
    for (auto [label, box] : {std::pair{e.openingLabel, e.openingBox},
                              {e.closingLabel, e.closingBox},
                              {e.labelLabel, e.labelBox}})
        EXPECT_EQ(box->accessibleName(), label->caption());
    EXPECT_EQ(e.slotList->accessibleName(), QStringLiteral("ボタン番号"));
    const FontSpec font{QStringLiteral("ＭＳ Ｐゴシック"), 10.8};
    EXPECT_EQ(e.openingBox->font(), font);
    EXPECT_EQ(static_cast<ModelListBox*>(e.slotList)->font, font);
    // The slot list holds the numbers 0 to 11, one for each entry.
    ASSERT_EQ(e.slotList->count(), 12);
    EXPECT_EQ(e.slotList->item(0), QStringLiteral("0"));
    EXPECT_EQ(e.slotList->item(11), QStringLiteral("11"));

    EXPECT_EQ(e.slotList->listIndex(), 0);
    EXPECT_EQ(shown(), (QStringList{"<tag0>", "</tag0>", "label 0"}));
    EXPECT_EQ(opening().selStart(), 5);
    EXPECT_TRUE(opening().hasFocus());
}

struct CaretCase {
    const char* name;
    QString opening;
    Pos storedBackoff;
    // caretShown is the opening text's length minus storedBackoff, kept between 0 and that length.
    Pos caretShown;       // where showing the slot puts the caret
    Pos caret, selection; // where the user leaves it before registering
    Pos registered;
};

// For "<abc>", which has length 5, a back-off of 2 shows the caret at 3. A back-off of 40 shows 0,
// and -3 shows 5. Registering stores the length minus the selection start: caret 1 with a
// selection of 3 gives 4. The stored value is never negative.
TEST_F(EntryEditorTest, ChaqPlacesTheCaretAndRegisteringStoresItsDistanceFromTheEnd) {
    const CaretCase cases[] = {
        {"registered unchanged", "<abc>", 2, 3, 3, 0, 2},
        {"caret at the end", "<abc>", 2, 3, 5, 0, 0},
        {"caret at the start", "<abc>", 2, 3, 0, 0, 5},
        {"a selection counts from its start", "<abc>", 2, 3, 1, 3, 4},
        {"empty opening text", "", 0, 0, 0, 0, 0},
        {"back-off beyond the text", "<abc>", 40, 0, 0, 0, 5},
        {"negative back-off", "<abc>", -3, 5, 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.entries[6].opening = c.opening;
        store.entries[6].caretBackoff = c.storedBackoff;
        windows.editPalette();
        editor()->slotList->setListIndex(6);
        EXPECT_EQ(opening().selStart(), c.caretShown);

        opening().setSelStart(c.caret);
        opening().setSelLength(c.selection);
        editor()->registerButton->click();

        EXPECT_EQ(store.entries[6].caretBackoff, c.registered);
        EXPECT_EQ(store.entries[6].opening, c.opening);
        // Registering closes the editor. Processing events lets the closed window go before the
        // next case reopens the editor.
        EXPECT_EQ(editor(), nullptr);
        tk.processEvents();
    }
}

// The stored back-off of 13 is the length 17 of `<div class="a,b">` minus the caret at 4. The
// quotes and comma are stored as they are.
TEST_F(EntryEditorTest, RegisteringStoresTheBoxesAndRelabelsTheOpenPaletteAtOnce) {
    windows.showPalette();
    windows.editPalette();
    editor()->slotList->setListIndex(9);
    editor()->openingBox->setText(QStringLiteral("<div class=\"a,b\">"));
    editor()->closingBox->setText(QStringLiteral("</div>"));
    editor()->labelBox->setText(QStringLiteral("div"));
    opening().setSelStart(4);

    editor()->registerButton->click();

    EXPECT_EQ(store.entries[9].opening, QStringLiteral("<div class=\"a,b\">"));
    EXPECT_EQ(store.entries[9].closing, QStringLiteral("</div>"));
    EXPECT_EQ(store.entries[9].label, QStringLiteral("div"));
    EXPECT_EQ(store.entries[9].caretBackoff, 13);
    // Only the edited slot's button on the open palette is relabelled, and at once.
    EXPECT_EQ(windows.paletteWindow()->buttons[9]->caption(), QStringLiteral("div"));
    EXPECT_EQ(windows.paletteWindow()->buttons[8]->caption(), QStringLiteral("label 8"));
    tk.processEvents();
    // The main window and the palette remain.
    EXPECT_EQ(tk.windows.size(), 2u) << "the entry editor is gone, the palette stays";
}

TEST_F(EntryEditorTest, SwitchingSlotsDiscardsEditsThatWereNotRegistered) {
    windows.editPalette();
    editor()->slotList->setListIndex(3);
    editor()->openingBox->setText(QStringLiteral("edited"));
    editor()->labelBox->setText(QStringLiteral("edited"));
    // Switching slots reloads the boxes from the store, so edits that were not registered are lost
    // and the store is unchanged.
    editor()->slotList->setListIndex(5);
    EXPECT_EQ(shown(), (QStringList{"<tag5>", "</tag5>", "label 5"}));
    editor()->slotList->setListIndex(3);
    EXPECT_EQ(shown(), (QStringList{"<tag3>", "</tag3>", "label 3"}));
    EXPECT_EQ(store.entries[3].opening, QStringLiteral("<tag3>"));
}

TEST_F(EntryEditorTest, ReopeningKeepsAnOpenEditorAndAClosedOneStartsAtSlotZero) {
    windows.editPalette();
    editor()->slotList->setListIndex(4);
    editor()->labelBox->setText(QStringLiteral("unsaved"));
    window().activate();
    // Asking again for an editor that is still open activates it, with its slot and unsaved text
    // kept.
    windows.editPalette();
    EXPECT_TRUE(editorWindow().isActive());
    EXPECT_EQ(editor()->slotList->listIndex(), 4);
    EXPECT_EQ(editor()->labelBox->text(), QStringLiteral("unsaved"));

    editorWindow().close(); // the close box stores nothing
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(store.entries[4].label, QStringLiteral("label 4"));
    tk.processEvents();

    // After a close, a new editor starts at slot 0 with the stored values.
    windows.editPalette();
    EXPECT_EQ(editor()->slotList->listIndex(), 0);
    EXPECT_EQ(shown(), (QStringList{"<tag0>", "</tag0>", "label 0"}));
}

} // namespace
} // namespace rilo::test
