/*
 * Model menus for tests. A menu bar holds top-level menus, and each menu records its items,
 * separators and submenus as entries in the order they were added, while owning the items and
 * submenus it made. Triggering an enabled item raises onItemRun from the outermost menu down to
 * the item's own menu, then the item's onClick. Tests find items by name and call open to raise
 * onAboutToShow.
 */
#pragma once

#include "platform/Menu.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace rilo {

class ModelMenu;

// Holds a reference to the menu that made it, so that trigger can raise that menu's onItemRun; the
// menu owns the item and so outlives it.
class ModelMenuItem : public MenuItem {
public:
    ModelMenuItem(QString caption, QString shortcut, ModelMenu& menu)
        : caption_(std::move(caption)), shortcut(std::move(shortcut)), menu_(menu) {}
    QString caption() const override { return caption_; }
    bool checked() const override { return checked_; }
    void setChecked(bool on) override { checked_ = on; }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool on) override { enabled_ = on; }
    void trigger() override;

private:
    QString caption_;

public:
    const QString shortcut;

private:
    ModelMenu& menu_;
    bool checked_ = false;
    bool enabled_ = true;
};

// A menu that remembers what was added to it, in order, for tests to read.
class ModelMenu : public Menu {
public:
    // parent_ is null for a top-level menu, which ends the chain that raiseItemRun climbs.
    explicit ModelMenu(ModelMenu* parent = nullptr) : parent_(parent) {}
    struct Entry {
        enum Kind { Item, Separator, Submenu } kind;
        QString name;
        QString caption;
        ModelMenuItem* item = nullptr;
        ModelMenu* submenu = nullptr;
    };

    ModelMenu& addSubmenu(const QString& name, const QString& caption) override {
        // The submenu gets this menu as its parent, so items inside it raise onItemRun here too.
        // Entries hold raw pointers into items_ and submenus_, and unique_ptr keeps those objects
        // in place while the vectors grow.
        submenus_.push_back(std::make_unique<ModelMenu>(this));
        entries.push_back({Entry::Submenu, name, caption, nullptr, submenus_.back().get()});
        return *submenus_.back();
    }
    MenuItem& addItem(const QString& name, const QString& caption,
                      const QString& shortcut) override {
        items_.push_back(std::make_unique<ModelMenuItem>(caption, shortcut, *this));
        entries.push_back({Entry::Item, name, caption, items_.back().get(), nullptr});
        return *items_.back();
    }
    void addSeparator(const QString& name) override {
        // A separator holds neither an item nor a submenu.
        entries.push_back({Entry::Separator, name, QStringLiteral("-")});
    }
    // Destroys the items and submenus, so every MenuItem reference or Entry pointer taken before
    // is void after.
    void clear() override {
        entries.clear();
        items_.clear();
        submenus_.clear();
    }

    // What the user does: opens the menu, and finds an item in it.
    void open() {
        if (onAboutToShow)
            onAboutToShow();
    }
    // Searches only this menu's own entries, not its submenus. The first item with the name wins,
    // and an unknown name gives null.
    ModelMenuItem* item(const QString& name) const {
        for (const Entry& e : entries)
            if (e.kind == Entry::Item && e.name == name)
                return e.item;
        return nullptr;
    }

    // Raises onItemRun here and in every menu above, the outermost first.
    void raiseItemRun() {
        // Recursing first means the outermost menu's handler runs before this one's.
        if (parent_)
            parent_->raiseItemRun();
        if (onItemRun)
            onItemRun();
    }

    std::vector<Entry> entries;

private:
    ModelMenu* const parent_;
    std::vector<std::unique_ptr<ModelMenuItem>> items_;
    std::vector<std::unique_ptr<ModelMenu>> submenus_;
};

inline void ModelMenuItem::trigger() {
    // A disabled item ignores trigger: it raises neither onItemRun nor onClick.
    if (!enabled_)
        return;
    menu_.raiseItemRun();
    if (onClick)
        onClick();
}

class ModelMenuBar : public MenuBar {
public:
    ModelMenu& addMenu(const QString& name, const QString& caption) override {
        menus.push_back({name, caption, std::make_unique<ModelMenu>()});
        return *menus.back().menu;
    }
    struct Top {
        QString name;
        QString caption;
        std::unique_ptr<ModelMenu> menu;
    };
    std::vector<Top> menus;
};

class ModelToolbar : public Toolbar {
public:
    struct Button {
        QString name; // empty for a separator
        QString toolTip;
        QString picture;
        bool separator = false;
    };
    void addButton(const QString& name, const QString& toolTip, const QString& picture) override {
        buttons.push_back({name, toolTip, picture, false});
    }
    void addSeparator() override { buttons.push_back({{}, {}, {}, true}); }
    void click(const QString& name) override {
        // A name that belongs to no button, including the empty name of a separator, is ignored
        // instead of reaching onButtonClick.
        const bool known = std::any_of(buttons.begin(), buttons.end(), [&](const Button& b) {
            return !b.separator && b.name == name;
        });
        if (known && onButtonClick)
            onButtonClick(name);
    }
    std::vector<Button> buttons;
};

// A name that is no panel's is a fault of the caller, and throws.
class ModelStatusBar : public StatusBar {
public:
    struct Panel {
        PanelKind kind;
        int minWidth;
        QString name;
        QString text;
    };
    void addPanel(PanelKind kind, int minWidth, const QString& name) override {
        panels.push_back({kind, minWidth, name, {}});
    }
    QString panelText(const QString& name) const override { return panel(name).text; }
    void setPanelText(const QString& name, const QString& text) override {
        panel(name).text = text;
        // Counts every write, even one that sets the same text again.
        ++textWrites;
    }
    Twips height() const override { return barHeight; }
    std::vector<Panel> panels;
    int textWrites = 0;
    // As the font of a test makes it.
    Twips barHeight = 255;

private:
    const Panel& panel(const QString& name) const {
        for (const Panel& p : panels)
            if (p.name == name)
                return p;
        throw std::out_of_range("no panel " + name.toStdString());
    }
    Panel& panel(const QString& name) {
        // Reuses the const lookup and drops const from its result, which the non-const object here
        // allows.
        return const_cast<Panel&>(std::as_const(*this).panel(name));
    }
};

} // namespace rilo
