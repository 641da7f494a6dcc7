// The Edit menu and the shortcuts of the editor window's commands, on the
// model toolkit.
#include "support/EditorFixture.h"

namespace rilo::test {
namespace {

class EditMenuTest : public EditorFixture {
protected:
    ModelMenu& menu(const QString& name) {
        for (auto& top : window().menuBar_.menus)
            if (top.name == name)
                return *top.menu;
        throw std::runtime_error("no such menu");
    }
    ModelMenu& edit() { return menu(QStringLiteral("editMenu")); }
    MenuItem& item(int i) { return *form->editMenu.items[i]; }
    // What the user sees when the menu opens: the enabled items' captions.
    QStringList enabledOnOpening() {
        edit().open();
        QStringList on;
        for (MenuItem* it : form->editMenu.items)
            if (it->enabled())
                on << it->caption();
        return on;
    }
};

TEST_F(EditMenuTest, StandsBetweenFileAndFunctionsMenus) {
    const auto& menus = window().menuBar_.menus;
    ASSERT_GE(menus.size(), 3u);
    EXPECT_EQ(menus[0].caption, QStringLiteral("ファイル"));
    EXPECT_EQ(menus[1].caption, QStringLiteral("編集"));
    EXPECT_EQ(menus[2].caption, QStringLiteral("機能"));
}

// Each item is enabled exactly while its command can act, as the menu opens.
TEST_F(EditMenuTest, ItemsAreEnabledOnlyWhenTheyCanAct) {
    active().setText(QString());
    tk.clipboard_.clear();
    EXPECT_EQ(enabledOnOpening(), QStringList{});

    active().type(QStringLiteral("abc"));
    EXPECT_EQ(enabledOnOpening(), (QStringList{"元に戻す", "すべて選択"}));

    active().select(0, 2);
    EXPECT_EQ(enabledOnOpening(), (QStringList{"元に戻す", "切り取り", "コピー", "すべて選択"}));

    item(0).trigger(); // undo the typing of "c"
    tk.clipboard_.setText(QStringLiteral("x"));
    EXPECT_EQ(enabledOnOpening(), (QStringList{"元に戻す", "やり直し", "貼り付け", "すべて選択"}));
}

TEST_F(EditMenuTest, CommandsActOnTheActiveBoxAndMarkTheDocumentModified) {
    form->wrapItem->trigger(); // the wrapped box is the active one
    active().setText(QStringLiteral("one two"));
    form->document().markSaved();

    active().select(0, 3);
    item(3).trigger(); // copy
    EXPECT_EQ(tk.clipboard_.text(), QStringLiteral("one"));
    EXPECT_FALSE(form->document().modified());

    item(2).trigger(); // cut
    EXPECT_EQ(active().text(), QStringLiteral(" two"));
    EXPECT_TRUE(form->document().modified());

    active().setSelStart(active().length());
    item(4).trigger(); // paste
    EXPECT_EQ(active().text(), QStringLiteral(" twoone"));

    item(0).trigger(); // undo the paste
    EXPECT_EQ(active().text(), QStringLiteral(" two"));
    item(1).trigger(); // redo it
    EXPECT_EQ(active().text(), QStringLiteral(" twoone"));

    item(5).trigger(); // select all
    EXPECT_EQ(active().selText(), QStringLiteral(" twoone"));
    EXPECT_TRUE(active().hasFocus());
}

// A disabled item does nothing, even when its shortcut reaches it.
TEST_F(EditMenuTest, DisabledItemDoesNothing) {
    active().setText(QStringLiteral("abc"));
    edit().open(); // nothing to undo: setting the text leaves no undo step
    active().type(QStringLiteral("d"));
    item(0).trigger();
    EXPECT_EQ(active().text(), QStringLiteral("dabc"));
}

TEST_F(EditMenuTest, UndoTakesBackAPaletteInsertion) {
    active().setText(QStringLiteral("word"));
    active().select(0, 4);
    form->palette.entries[0] = {QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("b"),
                                0};
    form->paletteWindows.insertSlot(0);
    EXPECT_EQ(active().text(), QStringLiteral("<b>word</b>"));
    edit().open();
    item(0).trigger();
    EXPECT_EQ(active().text(), QStringLiteral("word"));
}

// The commands that have a shortcut run through it as through their item.
TEST_F(EditMenuTest, ShortcutsNameTheExistingCommands) {
    const struct {
        MenuItem* item;
        const char* shortcut;
    } table[] = {
        {form->openItem, "Ctrl+O"},         {form->saveItem, "Ctrl+S"},
        {form->saveAsItem, "Ctrl+Shift+S"}, {form->printItem, "Ctrl+P"},
        {form->findItem, "Ctrl+F"},         {form->replaceItem, "Ctrl+H"},
        {form->exitItem, "Ctrl+E"},         {form->goToLineItem, "Ctrl+G"},
        {form->previewItem, "F5"},
    };
    for (const auto& row : table)
        EXPECT_EQ(static_cast<ModelMenuItem*>(row.item)->shortcut,
                  QString::fromLatin1(row.shortcut))
            << row.item->caption().toStdString();

    // Ctrl+S on a document with a file saves it there.
    const QString path = programDir.filePath(QStringLiteral("page.html"));
    dialog().answers.push_back(ModelCommonDialog::choose(path));
    form->saveAsItem->trigger();
    active().type(QStringLiteral("x"));
    form->saveItem->trigger();
    EXPECT_FALSE(form->document().modified());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("x"));
}

} // namespace
} // namespace rilo::test
