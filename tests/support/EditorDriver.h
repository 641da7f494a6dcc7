#pragma once

#include "palette/PaletteStore.h"
#include "platform/model/ModelControls.h"
#include "platform/model/ModelMenu.h"
#include "platform/model/ModelToolkit.h"
#include "platform/model/ModelWindow.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace rilo::test {

// What a user reaches of the editor window on the model toolkit: the window,
// its menus by item name, its toolbar, status bar and tabs, the common dialog
// and the message box. A name that is nothing's is a fault of the test, and
// throws.
class EditorDriver {
public:
    explicit EditorDriver(ModelToolkit& toolkit) : tk_(toolkit) {}

    // The editor's main window, the newest one that exists.
    ModelWindow& window() const {
        for (auto it = tk_.windows.rbegin(); it != tk_.windows.rend(); ++it)
            if ((*it)->kind == WindowKind::Main)
                return **it;
        throw std::logic_error("no editor window");
    }

    // A menu item anywhere in the menu bar, by its name (newItem, saveItem…).
    ModelMenuItem& item(const QString& name) const {
        for (const ModelMenuBar::Top& top : window().menuBar_.menus)
            if (ModelMenuItem* found = findItem(*top.menu, name))
                return *found;
        throw std::logic_error("no menu item " + name.toStdString());
    }
    // A menu or submenu by its name (fileMenu, recentFilesMenu…).
    ModelMenu& menu(const QString& name) const {
        for (const ModelMenuBar::Top& top : window().menuBar_.menus) {
            if (top.name == name)
                return *top.menu;
            if (ModelMenu* found = findMenu(*top.menu, name))
                return *found;
        }
        throw std::logic_error("no menu " + name.toStdString());
    }
    // Chooses a menu item, as a click on it does.
    void choose(const QString& itemName) const { item(itemName).trigger(); }

    ModelToolbar& toolbar() const { return *window().toolbars.at(0); }
    void clickButton(const QString& name) const { toolbar().click(name); }

    ModelStatusBar& statusBar() const { return *window().statusBars.at(0); }
    QString panelText(const QString& name) const { return statusBar().panelText(name); }

    ModelTabBar& tabs() const {
        if (ModelTabBar* bar = window().tabBar())
            return *bar;
        throw std::logic_error("no tab bar");
    }

    // The common dialog (files, font, colour) the window last created.
    ModelCommonDialog& dialog() const {
        if (!tk_.dialog)
            throw std::logic_error("no common dialog");
        return *tk_.dialog;
    }
    ModelMessageBox& messages() const { return tk_.messageBox_; }

    // The visible windows of a kind other than the editor's (the palette,
    // the search dialog, the output pane…), by caption.
    ModelWindow* openWindow(const QString& caption) const {
        for (ModelWindow* w : tk_.openWindows())
            if (w->kind != WindowKind::Main && w->caption() == caption)
                return w;
        return nullptr;
    }

    // Time passes: each running timer of the editor window fires once.
    void letTimePass() const {
        for (const auto& timer : window().timers)
            timer->fire();
    }

private:
    static ModelMenuItem* findItem(const ModelMenu& menu, const QString& name) {
        for (const ModelMenu::Entry& e : menu.entries) {
            if (e.kind == ModelMenu::Entry::Item && e.name == name)
                return e.item;
            if (e.kind == ModelMenu::Entry::Submenu)
                if (ModelMenuItem* found = findItem(*e.submenu, name))
                    return found;
        }
        return nullptr;
    }
    static ModelMenu* findMenu(const ModelMenu& menu, const QString& name) {
        for (const ModelMenu::Entry& e : menu.entries)
            if (e.kind == ModelMenu::Entry::Submenu) {
                if (e.name == name)
                    return e.submenu;
                if (ModelMenu* found = findMenu(*e.submenu, name))
                    return found;
            }
        return nullptr;
    }

    ModelToolkit& tk_;

public:
    // The controls of another window as the user finds them there: a button
    // by its caption, a box or a list by the name a screen reader says.
    static ModelButton& button(const ModelWindow& w, const QString& caption) {
        return find<ModelButton>(w, caption, [](ModelButton& b) { return b.caption(); });
    }
    static ModelTextBox& textBox(const ModelWindow& w, const QString& name) {
        return find<ModelTextBox>(w, name, [](ModelTextBox& b) { return b.accessibleName(); });
    }
    static ModelCheckBox& checkBox(const ModelWindow& w, const QString& caption) {
        return find<ModelCheckBox>(w, caption, [](ModelCheckBox& b) { return b.caption(); });
    }
    static ModelListBox& listBox(const ModelWindow& w, const QString& name) {
        return find<ModelListBox>(w, name, [](ModelListBox& b) { return b.accessibleName(); });
    }
    // An open window other than the editor's that must be there.
    ModelWindow& shownWindow(const QString& caption) const {
        if (ModelWindow* w = openWindow(caption))
            return *w;
        throw std::logic_error("no open window " + caption.toStdString());
    }

private:
    template <class T, class Name>
    static T& find(const ModelWindow& w, const QString& wanted, Name nameOf) {
        for (T* each : w.controlsOf<T>())
            if (nameOf(*each) == wanted)
                return *each;
        throw std::logic_error("no control " + wanted.toStdString() + " in " +
                               w.caption().toStdString());
    }

public:
    // The labels on the palette window's buttons, in slot order; the window
    // is shown first, as the user opens it to read them.
    QStringList paletteLabels() const {
        choose(QStringLiteral("showPaletteItem"));
        QStringList labels;
        for (ModelButton* b : shownWindow(QStringLiteral("Rilo HTML")).controlsOf<ModelButton>())
            labels << b->caption();
        return labels;
    }
    // Registers a palette slot in the entry editor: the slot chosen in its
    // list, the texts typed into its boxes, the caret left `caretBackoff`
    // from the opening's end, then 登録.
    void registerPaletteSlot(int slot, const PaletteSlot& value) const {
        choose(QStringLiteral("editPaletteItem"));
        const ModelWindow& editor = shownWindow(QStringLiteral("ツールフォーム変更"));
        listBox(editor, QStringLiteral("ボタン番号")).click(slot);
        ModelTextBox& opening = textBox(editor, QStringLiteral("開始タグ"));
        opening.setText(value.opening);
        opening.setSelStart(value.opening.size() - value.caretBackoff);
        textBox(editor, QStringLiteral("閉じタグ")).setText(value.closing);
        textBox(editor, QStringLiteral("ボタンラベル")).setText(value.label);
        button(editor, QStringLiteral("登録")).click();
    }
};

} // namespace rilo::test
