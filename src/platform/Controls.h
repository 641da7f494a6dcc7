#pragma once

#include "platform/Control.h"

#include <QStringList>
#include <functional>

namespace rilo {

enum class Alignment { Left, Right, Center };

class Label : public Control {
public:
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& text) = 0;
    virtual void setFont(const FontSpec& font) = 0;
    virtual void setForeColor(Color c) = 0;
    virtual void setAlignment(Alignment a) = 0;
    // Grows or shrinks the label to fit its caption.
    virtual void setAutoSize(bool on) = 0;
};

class Button : public Control {
public:
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& text) = 0;
    virtual void setFont(const FontSpec& font) = 0;
    // Enter presses the default button, Esc the cancel button.
    virtual void setDefault(bool on) = 0;
    virtual void setCancel(bool on) = 0;
    virtual void click() = 0;
    std::function<void()> onClick;
};

class CheckBox : public Control {
public:
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& text) = 0;
    virtual void setFont(const FontSpec& font) = 0;
    virtual bool checked() const = 0;
    virtual void setChecked(bool on) = 0;
    std::function<void()> onClick;
};

// A single-selection list. onClick is raised whenever the selection changes,
// by the user or by setListIndex.
class ListBox : public Control {
public:
    virtual void addItem(const QString& text) = 0;
    virtual void addItems(const QStringList& texts) = 0;
    // Removes the first count items; the selection moves with its item.
    virtual void removeFirst(int count) = 0;
    virtual void clear() = 0;
    virtual int count() const = 0;
    virtual QString item(int index) const = 0;
    // -1 when nothing is selected.
    virtual int listIndex() const = 0;
    virtual void setListIndex(int index) = 0;
    virtual void setFont(const FontSpec& font) = 0;
    // Shows the selected item in view.
    virtual void scrollToBottom() = 0;
    // The selection moved, by the user or the program.
    std::function<void()> onClick;
    // A click on the item that was already selected, which moves nothing.
    std::function<void()> onClickSelected;
    // Enter, or a double click, on the selected item.
    std::function<void()> onActivate;
};

// A container with an optional caption; controls placed in it are positioned
// relative to its top left corner.
class Frame : public Control {
public:
    virtual void setCaption(const QString& text) = 0;
    virtual void setFont(const FontSpec& font) = 0;
    virtual void setBackColor(Color c) = 0;
};

// A picture, stretched to the control's size. The key names one of the
// application's own pictures.
class Picture : public Control {
public:
    virtual void setPicture(const QString& key) = 0;
    virtual QString picture() const = 0;
};

// A row of tabs, one a document, above the editing boxes. Tabs are counted
// from 0; the program adds, removes, names and chooses them, and hears of the
// user's choice and of a tab the user asks to close.
class TabBar : public Control {
public:
    virtual void addTab(const QString& caption) = 0;
    // The current tab moves to a neighbour when it is the one removed; no
    // event is raised for that.
    virtual void removeTab(int index) = 0;
    virtual int count() const = 0;
    virtual QString tabCaption(int index) const = 0;
    virtual void setTabCaption(int index, const QString& caption) = 0;
    // The text shown when the pointer rests on a tab (the file's whole path).
    virtual void setTabToolTip(int index, const QString& text) = 0;
    virtual int currentIndex() const = 0;
    // Chooses a tab, raising no event.
    virtual void setCurrentIndex(int index) = 0;
    // The height the bar needs for its font.
    virtual Twips preferredHeight() const = 0;

    // The user chose another tab.
    std::function<void(int index)> onTabChosen;
    // The user asked to close a tab (its close button, a middle click).
    std::function<void(int index)> onCloseAsked;
};

class Timer {
public:
    virtual ~Timer() = default;
    virtual int interval() const = 0;
    virtual void setInterval(int milliseconds) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    std::function<void()> onTimer;
};

} // namespace rilo
