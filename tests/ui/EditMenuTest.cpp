// The Edit menu and the shortcuts of the editor window's commands, on the
// model toolkit.
#include "support/EditorFixture.h"

namespace rilo::test {
namespace {

class EditMenuTest : public EditorFixture {
protected:
    ModelMenu& edit() { return ui.menu(QStringLiteral("editMenu")); }
    // The menu's items in order: undo, redo, cut, copy, paste, select all.
    std::vector<ModelMenuItem*> items() {
        std::vector<ModelMenuItem*> out;
        for (const ModelMenu::Entry& e : edit().entries)
            if (e.kind == ModelMenu::Entry::Item)
                out.push_back(e.item);
        return out;
    }
    ModelMenuItem& editItem(int i) { return *items().at(size_t(i)); }
    // What the user sees when the menu opens: the enabled items' captions.
    QStringList enabledOnOpening() {
        edit().open();
        QStringList on;
        for (MenuItem* it : items())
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

    editItem(0).trigger(); // undo the typing of "c"
    tk.clipboard_.setText(QStringLiteral("x"));
    EXPECT_EQ(enabledOnOpening(), (QStringList{"元に戻す", "やり直し", "貼り付け", "すべて選択"}));
}

TEST_F(EditMenuTest, CommandsActOnTheActiveBoxAndMarkTheDocumentModified) {
    choose("wrapItem"); // the wrapped box is the active one
    active().setText(QStringLiteral("one two"));
    document().markSaved();

    active().select(0, 3);
    editItem(3).trigger(); // copy
    EXPECT_EQ(tk.clipboard_.text(), QStringLiteral("one"));
    EXPECT_FALSE(document().modified());

    editItem(2).trigger(); // cut
    EXPECT_EQ(active().text(), QStringLiteral(" two"));
    EXPECT_TRUE(document().modified());

    active().setSelStart(active().length());
    editItem(4).trigger(); // paste
    EXPECT_EQ(active().text(), QStringLiteral(" twoone"));

    editItem(0).trigger(); // undo the paste
    EXPECT_EQ(active().text(), QStringLiteral(" two"));
    editItem(1).trigger(); // redo it
    EXPECT_EQ(active().text(), QStringLiteral(" twoone"));

    editItem(5).trigger(); // select all
    EXPECT_EQ(active().selText(), QStringLiteral(" twoone"));
    EXPECT_TRUE(active().hasFocus());
}

// A disabled item does nothing, even when its shortcut reaches it.
TEST_F(EditMenuTest, DisabledItemDoesNothing) {
    active().setText(QStringLiteral("abc"));
    edit().open(); // nothing to undo: setting the text leaves no undo step
    active().type(QStringLiteral("d"));
    editItem(0).trigger();
    EXPECT_EQ(active().text(), QStringLiteral("dabc"));
}

// The commands that have a shortcut run through it as through their item.
TEST_F(EditMenuTest, ShortcutsNameTheExistingCommands) {
    const struct {
        const char* item;
        const char* shortcut;
    } table[] = {
        {"openItem", "Ctrl+O"},  {"saveItem", "Ctrl+S"},     {"saveAsItem", "Ctrl+Shift+S"},
        {"printItem", "Ctrl+P"}, {"findItem", "Ctrl+F"},     {"replaceItem", "Ctrl+H"},
        {"exitItem", "Ctrl+E"},  {"goToLineItem", "Ctrl+G"}, {"previewItem", "F5"},
    };
    for (const auto& row : table)
        EXPECT_EQ(item(QString::fromLatin1(row.item)).shortcut, QString::fromLatin1(row.shortcut))
            << row.item;

    // Ctrl+S on a document with a file saves it there.
    const QString path = programDir.filePath(QStringLiteral("page.html"));
    dialog().answers.push_back(ModelCommonDialog::choose(path));
    choose("saveAsItem");
    active().type(QStringLiteral("x"));
    choose("saveItem");
    EXPECT_FALSE(document().modified());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("x"));
}

} // namespace
} // namespace rilo::test
