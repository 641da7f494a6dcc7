#pragma once

#include "platform/Types.h"

#include <QString>
#include <functional>

namespace rilo {

class MenuItem {
public:
    virtual ~MenuItem() = default;
    virtual QString caption() const = 0;
    virtual bool checked() const = 0;
    virtual void setChecked(bool on) = 0;
    // A disabled item and its shortcut do nothing.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    // Runs the item as a click would.
    virtual void trigger() = 0;
    std::function<void()> onClick;
};

class Menu {
public:
    virtual ~Menu() = default;
    virtual Menu& addSubmenu(const QString& name, const QString& caption) = 0;
    // shortcut is a key sequence in portable text form ("Ctrl+E"), or empty;
    // several that do the same are parted by "|" ("Ctrl+Tab|Ctrl+PgDown").
    virtual MenuItem& addItem(const QString& name, const QString& caption,
                              const QString& shortcut = {}) = 0;
    virtual void addSeparator(const QString& name) = 0;
    // Removes every item, separator and submenu. Never called while one of
    // its items runs: a menu that changes its items does so as it opens.
    virtual void clear() = 0;
    // Raised as the menu opens, before the user sees its items.
    std::function<void()> onAboutToShow;
    // Raised before an item of this menu or of one of its submenus runs, by
    // a click or a shortcut; the menu's own before its submenu's.
    std::function<void()> onItemRun;
};

class MenuBar {
public:
    virtual ~MenuBar() = default;
    virtual Menu& addMenu(const QString& name, const QString& caption) = 0;
};

class Toolbar {
public:
    virtual ~Toolbar() = default;
    virtual void addButton(const QString& name, const QString& toolTip,
                           const QString& pictureKey) = 0;
    virtual void addSeparator() = 0;
    // Clicks the named button as the user would; a name that is no
    // button's does nothing.
    virtual void click(const QString& name) = 0;
    std::function<void(const QString& name)> onButtonClick;
};

enum class PanelKind { Date, Time, Text };

// Date and time panels keep themselves current. A panel is as wide as its
// minimum width or its text, whichever is wider; the last panel takes the
// room that is left.
class StatusBar {
public:
    virtual ~StatusBar() = default;
    virtual void addPanel(PanelKind kind, int minWidthTwips, const QString& name) = 0;
    // What the named panel shows; only a text panel takes a text.
    virtual QString panelText(const QString& name) const = 0;
    virtual void setPanelText(const QString& name, const QString& text) = 0;
    // The height it takes at the bottom of the client area.
    virtual Twips height() const = 0;
};

} // namespace rilo
