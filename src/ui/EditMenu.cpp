/*
 * Builds the Edit menu's items from one table and runs each item's command on the current
 * document's box, then gives focus back to that box. The constructor adds the items in table
 * order, with a separator before Cut and another before Select All, and keeps a pointer to each in
 * items at the same index. refresh runs as the menu opens and checks Entries[i] against items[i],
 * so the table and the array must stay in step.
 */
#include "ui/EditMenu.h"

namespace rilo {

namespace {
struct Entry {
    const char* name;
    const char* caption;
    const char* shortcut;
    EditCommand command;
};
// The table's size is ItemCount, so a new entry also needs ItemCount raised. The order here is the
// order of the menu.
constexpr Entry Entries[EditMenu::ItemCount] = {
    {"undoItem", "元に戻す", "Ctrl+Z", EditCommand::Undo},
    {"redoItem", "やり直し", "Ctrl+Y", EditCommand::Redo},
    {"cutItem", "切り取り", "Ctrl+X", EditCommand::Cut},
    {"copyItem", "コピー", "Ctrl+C", EditCommand::Copy},
    {"pasteItem", "貼り付け", "Ctrl+V", EditCommand::Paste},
    {"selectAllItem", "すべて選択", "Ctrl+A", EditCommand::SelectAll},
};
} // namespace

EditMenu::EditMenu(Menu& menu, Workspace& workspace) : workspace_(workspace) {
    for (int i = 0; i < ItemCount; ++i) {
        const Entry& e = Entries[i];
        if (e.command == EditCommand::Cut)
            menu.addSeparator(QStringLiteral("undoSeparator"));
        if (e.command == EditCommand::SelectAll)
            menu.addSeparator(QStringLiteral("clipboardSeparator"));
        MenuItem& item = menu.addItem(QString::fromLatin1(e.name), QString::fromUtf8(e.caption),
                                      QString::fromLatin1(e.shortcut));
        const EditCommand command = e.command;
        // The command is copied into the lambda, so each click runs that item's own command on
        // whichever document is current at the time.
        item.onClick = [this, command] {
            TextBox& box = workspace_.current().box();
            box.run(command);
            box.setFocus();
        };
        items[i] = &item;
    }
    menu.onAboutToShow = [this] { refresh(); };
}

void EditMenu::refresh() {
    const TextBox& box = workspace_.current().box();
    for (int i = 0; i < ItemCount; ++i)
        items[i]->setEnabled(box.canRun(Entries[i].command));
}

} // namespace rilo
