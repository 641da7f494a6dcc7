// The palette commands of the editor window, on the model toolkit: what the
// toolbar and the menu open and close, and the palette's way into the
// document, as the user goes.
#include "support/EditorFixture.h"

namespace rilo::test {
namespace {

const QString PaletteCaption = QStringLiteral("Rilo HTML");
const QString EntryEditorCaption = QStringLiteral("ツールフォーム変更");

class PaletteCommandsTest : public EditorFixture {
protected:
    ModelWindow& palette() { return ui.shownWindow(PaletteCaption); }
    ModelWindow& entryEditor() { return ui.shownWindow(EntryEditorCaption); }
    ModelButton& paletteButton(int slot) {
        return *palette().controlsOf<ModelButton>().at(size_t(slot));
    }
    ModelTextBox& entryBox(const char* name) {
        return EditorDriver::textBox(entryEditor(), QString::fromUtf8(name));
    }
    // Registers a slot through the entry editor, the caret where the back-off
    // puts it.
    void registerSlot(int slot, const QString& opening, const QString& closing,
                      const QString& label, Pos backoff = 0) {
        choose("editPaletteItem");
        EditorDriver::listBox(entryEditor(), QStringLiteral("ボタン番号")).setListIndex(slot);
        entryBox("開始タグ").setText(opening);
        entryBox("閉じタグ").setText(closing);
        entryBox("ボタンラベル").setText(label);
        entryBox("開始タグ").setSelStart(opening.size() - backoff);
        EditorDriver::button(entryEditor(), QStringLiteral("登録")).click();
        tk.processEvents();
    }
};

TEST_F(PaletteCommandsTest, ToolbarAndMenuShowThePaletteWithTheStoredLabelsAndClose) {
    registerSlot(11, QStringLiteral("<s>"), QStringLiteral("</s>"), QStringLiteral("b11"));
    ASSERT_EQ(ui.openWindow(EntryEditorCaption), nullptr) << "registering closes the editor";

    ui.clickButton(QStringLiteral("paletteButton"));
    EXPECT_EQ(palette().kind, WindowKind::Tool);
    EXPECT_TRUE(palette().isActive());
    EXPECT_EQ(paletteButton(11).caption(), QStringLiteral("b11"));

    choose("closePaletteItem");
    EXPECT_EQ(ui.openWindow(PaletteCaption), nullptr);
    tk.processEvents();
    choose("showPaletteItem");
    EXPECT_TRUE(palette().isActive());
    EXPECT_EQ(paletteButton(11).caption(), QStringLiteral("b11"));
}

// A palette button puts its slot around the selection of the active box and
// gives the editor window back the focus; Undo takes the insertion back.
TEST_F(PaletteCommandsTest, AButtonInsertsItsSlotIntoTheActiveBoxAsOneStep) {
    registerSlot(0, QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("b"), 0);
    choose("wrapItem");
    active().setText(QStringLiteral("word"));
    active().select(0, 4);
    document().markSaved();
    choose("showPaletteItem");

    paletteButton(0).click();

    EXPECT_EQ(active().text(), QStringLiteral("<b>word</b>"));
    EXPECT_EQ(active().selStart(), 3); // the end of the opening tag, as the back-off of 0 says
    EXPECT_TRUE(document().modified());
    EXPECT_TRUE(window().isActive());
    EXPECT_TRUE(active().hasFocus());
    EXPECT_NE(ui.openWindow(PaletteCaption), nullptr) << "the palette stays open";

    ui.menu(QStringLiteral("editMenu")).open();
    choose("undoItem");
    EXPECT_EQ(active().text(), QStringLiteral("word"));
}

// Closing the editor window closes the palette and the entry editor; what was
// typed into the entry editor and not registered is not kept.
TEST_F(PaletteCommandsTest, ClosingTheEditorWindowClosesBothWindowsAndStoresNothing) {
    registerSlot(0, QStringLiteral("<tag0>"), QStringLiteral("</tag0>"), QStringLiteral("label 0"));
    choose("showPaletteItem");
    choose("editPaletteItem");
    entryBox("ボタンラベル").setText(QStringLiteral("unsaved"));

    ASSERT_TRUE(window().close());

    EXPECT_EQ(ui.openWindow(PaletteCaption), nullptr);
    EXPECT_EQ(ui.openWindow(EntryEditorCaption), nullptr);
    tk.processEvents();
    EXPECT_TRUE(tk.openWindows().empty());

    start();
    choose("editPaletteItem");
    EXPECT_EQ(entryBox("ボタンラベル").text(), QStringLiteral("label 0"));
}

} // namespace
} // namespace rilo::test
