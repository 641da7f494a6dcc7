#pragma once

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <stdexcept>

namespace rilo::test {

// What a user reaches of the editor window on the real toolkit: the window,
// its menu items and toolbar buttons by their names, its menus and its
// status panels. A name that is nothing's is a fault of the test, and throws.
class QtEditorDriver {
public:
    // The editor's main window: the one whose menus hold Exit.
    static QMainWindow& window() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<QMainWindow*>(w))
                if (main->findChild<QAction*>(QStringLiteral("exitItem")))
                    return *main;
        throw std::logic_error("no editor window");
    }
    // A menu item or a toolbar button by its name (wrapItem, saveButton…).
    static QAction& action(const QString& name) {
        if (auto* a = window().findChild<QAction*>(name))
            return *a;
        throw std::logic_error("no action " + name.toStdString());
    }
    // Chooses a menu item or clicks a toolbar button.
    static void choose(const QString& name) { action(name).trigger(); }
    static bool checked(const QString& name) { return action(name).isChecked(); }
    static QMenu& menu(const QString& name) {
        if (auto* m = window().findChild<QMenu*>(name))
            return *m;
        throw std::logic_error("no menu " + name.toStdString());
    }
    // A panel of the status bar by its name, and the text it shows.
    static QFrame& panel(const QString& name) {
        if (auto* p = window().findChild<QFrame*>(name))
            return *p;
        throw std::logic_error("no panel " + name.toStdString());
    }
    static QString panelText(const QString& name) {
        const auto* label = panel(name).findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    // A widget of the window by the name a screen reader says for it.
    template <class W> static W& named(const QString& accessibleName) {
        for (W* w : window().findChildren<W*>())
            if (w->accessibleName() == accessibleName)
                return *w;
        throw std::logic_error("no widget " + accessibleName.toStdString());
    }
    // A window other than the editor's while it shows, by its title (the
    // editor's own has the Exit command).
    static QMainWindow* shownWindow(const QString& title) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<QMainWindow*>(w))
                if (main->isVisible() && main->windowTitle() == title &&
                    !main->findChild<QAction*>(QStringLiteral("exitItem")))
                    return main;
        return nullptr;
    }
    // A box or button that the user sees in a window, by its name or caption.
    static QLineEdit* shownBox(QWidget* window, const QString& name) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            if (box->isVisibleTo(window) && box->accessibleName() == name)
                return box;
        return nullptr;
    }
    static QPushButton* shownButton(QWidget* window, const QString& caption) {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->isVisibleTo(window) && button->text() == caption)
                return button;
        return nullptr;
    }
};

} // namespace rilo::test
