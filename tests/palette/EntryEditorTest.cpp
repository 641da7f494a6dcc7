// The palette entry editor on the model toolkit.
#include "palette/Form2.h"
#include "palette/Form3.h"
#include "palette/Palette.h"
#include "support/EditorFixture.h"

namespace rilo::test {
namespace {

class EntryEditorTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        for (int i = 0; i < 12; ++i) {
            form->st.btxsa[i] = QStringLiteral("<tag%1>").arg(i);
            form->st.btxea[i] = QStringLiteral("</tag%1>").arg(i);
            form->st.btba[i] = QStringLiteral("label %1").arg(i);
            form->st.btpa[i] = 1;
        }
    }
    Form3* editor() { return form->palette->entryEditor(); }
    ModelWindow& editorWindow() { return static_cast<ModelWindow&>(*editor()->window); }
    ModelTextBox& opening() { return static_cast<ModelTextBox&>(*editor()->Text1[0]); }
    QStringList shown() {
        return {editor()->Text1[0]->text(), editor()->Text1[1]->text(), editor()->Text2->text()};
    }
};

TEST_F(EntryEditorTest, OpensOnSlotZeroWithItsDesignLayout) {
    form->tcha_Click();
    ASSERT_NE(editor(), nullptr);
    Form3& e = *editor();
    EXPECT_EQ(editorWindow().kind, WindowKind::Tool);
    EXPECT_EQ(editorWindow().caption(), QStringLiteral("ツールフォーム変更"));
    EXPECT_EQ(editorWindow().scaleWidth(), 4176);
    EXPECT_EQ(editorWindow().scaleHeight(), 1176);
    EXPECT_TRUE(editorWindow().isVisible());
    EXPECT_TRUE(editorWindow().isActive());

    EXPECT_EQ(e.Text1[0]->geometry(), (Rect{120, 120, 3012, 264}));
    EXPECT_EQ(e.Label1[1]->geometry(), (Rect{120, 480, 1212, 252}));
    EXPECT_EQ(e.Text1[1]->geometry(), (Rect{1560, 480, 1572, 264}));
    EXPECT_EQ(e.Label1[0]->geometry(), (Rect{120, 840, 1212, 252}));
    EXPECT_EQ(e.Text2->geometry(), (Rect{1560, 840, 1572, 264}));
    EXPECT_EQ(e.Command1->geometry(), (Rect{3240, 120, 852, 252}));
    EXPECT_EQ(e.List1->geometry(), (Rect{3240, 360, 852, 696}));
    EXPECT_EQ(e.Label1[1]->caption(), QStringLiteral("閉じタグ"));
    EXPECT_EQ(e.Label1[0]->caption(), QStringLiteral("ボタンラベル"));
    EXPECT_EQ(e.Command1->caption(), QStringLiteral("登録"));
    const FontSpec font{QStringLiteral("ＭＳ Ｐゴシック"), 10.8};
    EXPECT_EQ(e.Text1[0]->font(), font);
    EXPECT_EQ(static_cast<ModelListBox*>(e.List1)->font, font);
    ASSERT_EQ(e.List1->count(), 12);
    EXPECT_EQ(e.List1->item(0), QStringLiteral("0"));
    EXPECT_EQ(e.List1->item(11), QStringLiteral("11"));

    EXPECT_EQ(e.List1->listIndex(), 0);
    EXPECT_EQ(shown(), (QStringList{"<tag0>", "</tag0>", "label 0"}));
    EXPECT_EQ(opening().selStart(), 5);
    EXPECT_TRUE(opening().hasFocus());
}

struct CaretCase {
    const char* name;
    QString opening;
    Pos storedBackoff;
    Pos caretShown;       // where chaq puts the caret
    Pos caret, selection; // where the user leaves it before registering
    Pos registered;
};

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
        form->st.btxsa[6] = c.opening;
        form->st.btpa[6] = c.storedBackoff;
        form->tcha_Click();
        editor()->List1->setListIndex(6);
        EXPECT_EQ(opening().selStart(), c.caretShown);

        opening().setSelStart(c.caret);
        opening().setSelLength(c.selection);
        editor()->Command1->click();

        EXPECT_EQ(form->st.btpa[6], c.registered);
        EXPECT_EQ(form->st.btxsa[6], c.opening);
        EXPECT_EQ(editor(), nullptr);
        tk.processEvents();
    }
}

TEST_F(EntryEditorTest, RegisteringStoresTheBoxesAndRelabelsTheOpenPaletteAtOnce) {
    form->thyo_Click();
    form->tcha_Click();
    editor()->List1->setListIndex(9);
    editor()->Text1[0]->setText(QStringLiteral("<div class=\"a,b\">"));
    editor()->Text1[1]->setText(QStringLiteral("</div>"));
    editor()->Text2->setText(QStringLiteral("div"));
    opening().setSelStart(4);

    editor()->Command1->click();

    EXPECT_EQ(form->st.btxsa[9], QStringLiteral("<div class=\"a,b\">"));
    EXPECT_EQ(form->st.btxea[9], QStringLiteral("</div>"));
    EXPECT_EQ(form->st.btba[9], QStringLiteral("div"));
    EXPECT_EQ(form->st.btpa[9], 13);
    EXPECT_EQ(form->palette->paletteWindow()->Command1[9]->caption(), QStringLiteral("div"));
    EXPECT_EQ(form->palette->paletteWindow()->Command1[8]->caption(), QStringLiteral("label 8"));
    tk.processEvents();
    EXPECT_EQ(tk.windows.size(), 2u) << "the entry editor is gone, the palette stays";
}

TEST_F(EntryEditorTest, SwitchingSlotsDiscardsEditsThatWereNotRegistered) {
    form->tcha_Click();
    editor()->List1->setListIndex(3);
    editor()->Text1[0]->setText(QStringLiteral("edited"));
    editor()->Text2->setText(QStringLiteral("edited"));
    editor()->List1->setListIndex(5);
    EXPECT_EQ(shown(), (QStringList{"<tag5>", "</tag5>", "label 5"}));
    editor()->List1->setListIndex(3);
    EXPECT_EQ(shown(), (QStringList{"<tag3>", "</tag3>", "label 3"}));
    EXPECT_EQ(form->st.btxsa[3], QStringLiteral("<tag3>"));
}

TEST_F(EntryEditorTest, ReopeningKeepsAnOpenEditorAndAClosedOneStartsAtSlotZero) {
    form->tcha_Click();
    editor()->List1->setListIndex(4);
    editor()->Text2->setText(QStringLiteral("unsaved"));
    window().activate();
    form->tcha_Click();
    EXPECT_TRUE(editorWindow().isActive());
    EXPECT_EQ(editor()->List1->listIndex(), 4);
    EXPECT_EQ(editor()->Text2->text(), QStringLiteral("unsaved"));

    editorWindow().close(); // the close box stores nothing
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(form->st.btba[4], QStringLiteral("label 4"));
    tk.processEvents();

    form->tcha_Click();
    EXPECT_EQ(editor()->List1->listIndex(), 0);
    EXPECT_EQ(shown(), (QStringList{"<tag0>", "</tag0>", "label 0"}));
}

TEST_F(EntryEditorTest, ClosingTheEditorWindowClosesBothWindowsAndStoresNothing) {
    form->thyo_Click();
    form->tcha_Click();
    editor()->Text2->setText(QStringLiteral("unsaved"));

    ASSERT_TRUE(window().close());

    EXPECT_EQ(form->palette->paletteWindow(), nullptr);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(form->st.btba[0], QStringLiteral("label 0"));
    tk.processEvents();
    EXPECT_TRUE(tk.openWindows().empty());
}

} // namespace
} // namespace rilo::test
