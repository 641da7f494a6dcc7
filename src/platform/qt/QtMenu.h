/*
 * Declares the Qt side of the menu bar, menus, items, toolbar and status bar. Each wrapper keeps
 * the Qt object it drives as a const public pointer. Owning containers hold child wrappers by
 * unique_ptr, so the references handed out stay valid as more are added.
 */
#pragma once

#include "platform/Menu.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <memory>
#include <vector>

namespace rilo::qt {

class QtMenu;

class QtMenuItem : public MenuItem {
public:
    QtMenuItem(QAction* action, QtMenu& menu);
    QString caption() const override { return a->text(); }
    bool checked() const override { return a->isChecked(); }
    void setChecked(bool on) override;
    bool enabled() const override { return a->isEnabled(); }
    void setEnabled(bool on) override { a->setEnabled(on); }
    void trigger() override { a->trigger(); }
    // Set once at construction; the action was added to and is held by its QMenu.
    QAction* const a;
};

class QtMenu : public Menu {
public:
    explicit QtMenu(QMenu* menu, QtMenu* parent = nullptr);
    Menu& addSubmenu(const QString& name, const QString& caption) override;
    MenuItem& addItem(const QString& name, const QString& caption,
                      const QString& shortcut) override;
    void addSeparator(const QString& name) override;
    void clear() override;
    // Raises onItemRun here and in every menu above, the outermost first.
    void raiseItemRun();
    QMenu* const m;

private:
    // Null for menus on the menu bar; raiseItemRun climbs through it.
    QtMenu* const parent_;
    std::vector<std::unique_ptr<QtMenuItem>> items_;
    std::vector<std::unique_ptr<QtMenu>> submenus_;
};

class QtMenuBar : public MenuBar {
public:
    explicit QtMenuBar(QMenuBar* bar) : b(bar) {}
    Menu& addMenu(const QString& name, const QString& caption) override;
    QMenuBar* const b;

private:
    std::vector<std::unique_ptr<QtMenu>> menus_;
};

class QtToolbar : public Toolbar {
public:
    explicit QtToolbar(QToolBar* bar) : t(bar) {}
    void addButton(const QString& name, const QString& toolTip, const QString& pictureKey) override;
    void addSeparator() override;
    void click(const QString& name) override;
    QToolBar* const t;

private:
    // Not owned: the toolbar's actions, searched in order by click.
    std::vector<QAction*> buttons_;
};

// Date and time panels refresh themselves every second.
class QtStatusBar : public StatusBar {
public:
    explicit QtStatusBar(QStatusBar* bar);
    void addPanel(PanelKind kind, int minWidthTwips, const QString& name) override;
    QString panelText(const QString& name) const override;
    void setPanelText(const QString& name, const QString& text) override;
    Twips height() const override;
    QStatusBar* const s;

private:
    void refresh();
    // The frame carries the panel's name as its object name; the label shows the text.
    struct Panel {
        PanelKind kind;
        QFrame* frame;
        QLabel* label;
    };
    // Null when no panel has the name.
    const Panel* panel(const QString& name) const;
    std::vector<Panel> panels_;
};

} // namespace rilo::qt
