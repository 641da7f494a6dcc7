/*
 * Model versions of the toolkit's controls for tests. Each keeps in fields what the program sets
 * on it. Methods such as userClick, click, choose, pressEnter and fire act as the user or the
 * system would, raising the handlers the interface declares. Settings that are only recorded are
 * public fields for tests to read, while state with rules of its own, such as a list's selection,
 * a check box's state or the current tab, stays private behind the interface.
 */
#pragma once

#include "platform/Controls.h"
#include "platform/model/ModelControl.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace rilo {

class ModelLabel : public ModelControl<Label> {
public:
    using ModelControl::ModelControl;
    QString caption() const override { return caption_; }
    void setCaption(const QString& text) override { caption_ = text; }
    void setFont(const FontSpec& f) override { font = f; }
    void setForeColor(Color c) override { foreColor = c; }
    void setAlignment(Alignment a) override { alignment = a; }
    void setAutoSize(bool on) override { autoSize = on; }

    FontSpec font;
    Color foreColor = 0;
    Alignment alignment = Alignment::Left;
    bool autoSize = false;

private:
    QString caption_;
};

class ModelButton : public ModelControl<Button> {
public:
    using ModelControl::ModelControl;
    QString caption() const override { return caption_; }
    void setCaption(const QString& text) override { caption_ = text; }
    void setFont(const FontSpec& f) override { font = f; }
    void setDefault(bool on) override { isDefault = on; }
    void setCancel(bool on) override { isCancel = on; }
    void click() override {
        if (onClick)
            onClick();
    }

    FontSpec font;
    bool isDefault = false;
    bool isCancel = false;

private:
    QString caption_;
};

class ModelCheckBox : public ModelControl<CheckBox> {
public:
    using ModelControl::ModelControl;
    QString caption() const override { return caption_; }
    void setCaption(const QString& text) override { caption_ = text; }
    void setFont(const FontSpec& f) override { font = f; }
    bool checked() const override { return checked_; }
    void setChecked(bool on) override { checked_ = on; }
    // A click by the user toggles the box.
    void userClick() {
        checked_ = !checked_;
        if (onClick)
            onClick();
    }

    FontSpec font;

private:
    QString caption_;
    bool checked_ = false;
};

class ModelListBox : public ModelControl<ListBox> {
public:
    using ModelControl::ModelControl;
    void addItem(const QString& text) override { items_ << text; }
    void addItems(const QStringList& texts) override { items_ << texts; }
    // Drops up to n items from the top, clamped to the count, and shifts the selection with them.
    // With index 5, removing 2 gives 3. A selected item that is removed leaves nothing selected
    // (-1), and no onClick is raised.
    void removeFirst(int n) override {
        n = std::min<int>(n, items_.size());
        items_.remove(0, n);
        index_ = index_ < n ? -1 : index_ - n;
    }
    void clear() override {
        items_.clear();
        index_ = -1;
    }
    void scrollToBottom() override {}
    // Enter on the selected item, as the user presses it.
    void pressEnter() {
        if (index_ >= 0 && onActivate)
            onActivate();
    }
    // A click on an item, as the user makes it.
    void click(int index) {
        // A click on another item goes through setListIndex, which raises onClick. A click on the
        // item already selected raises onClickSelected instead.
        if (index != index_)
            setListIndex(index);
        else if (index_ >= 0 && onClickSelected)
            onClickSelected();
    }
    int count() const override { return items_.size(); }
    // An index outside the list gives an empty string.
    QString item(int index) const override { return items_.value(index); }
    int listIndex() const override { return index_; }
    void setListIndex(int index) override {
        // An out-of-range index or the current one changes nothing and raises nothing; -1 clears
        // the selection and does raise onClick.
        if (index < -1 || index >= items_.size() || index == index_)
            return;
        index_ = index;
        if (onClick)
            onClick();
    }
    void setFont(const FontSpec& f) override { font = f; }

    FontSpec font;

private:
    QStringList items_;
    int index_ = -1;
};

class ModelFrame : public ModelControl<Frame> {
public:
    using ModelControl::ModelControl;
    void setCaption(const QString& text) override { caption = text; }
    void setFont(const FontSpec& f) override { font = f; }
    void setBackColor(Color c) override { backColor = c; }

    QString caption;
    FontSpec font;
    Color backColor = 0;
};

class ModelPicture : public ModelControl<Picture> {
public:
    using ModelControl::ModelControl;
    void setPicture(const QString& key) override { key_ = key; }
    QString picture() const override { return key_; }

private:
    QString key_;
};

class ModelTabBar : public ModelControl<TabBar> {
public:
    using ModelControl::ModelControl;
    void addTab(const QString& caption) override {
        // The first tab added becomes current; later ones leave the current tab as it is.
        tabs.push_back({caption, {}});
        if (current_ < 0)
            current_ = 0;
    }
    // Keeps the same tab current when one before it goes, and steps back when the current tab was
    // the last. With four tabs and current 3, removing 3 gives 2; with current 1, removing 0 gives
    // 0. Removing the current tab in the middle leaves the index on the tab that followed, and
    // removing the only tab leaves -1.
    void removeTab(int index) override {
        tabs.erase(tabs.begin() + index);
        if (current_ > index || current_ >= int(tabs.size()))
            --current_;
    }
    int count() const override { return int(tabs.size()); }
    QString tabCaption(int index) const override { return tabs.at(size_t(index)).caption; }
    void setTabCaption(int index, const QString& caption) override {
        tabs.at(size_t(index)).caption = caption;
    }
    void setTabToolTip(int index, const QString& text) override {
        tabs.at(size_t(index)).toolTip = text;
    }
    int currentIndex() const override { return current_; }
    // Raises nothing, unlike choose.
    void setCurrentIndex(int index) override { current_ = index; }
    Twips preferredHeight() const override { return 360; }

    // What the user does.
    void choose(int index) {
        // Only a choice of another tab raises onTabChosen, after current_ has changed, so the
        // handler sees the new index.
        if (index == current_)
            return;
        current_ = index;
        if (onTabChosen)
            onTabChosen(index);
    }
    void askToClose(int index) {
        if (onCloseAsked)
            onCloseAsked(index);
    }

    struct Tab {
        QString caption;
        QString toolTip;
    };
    std::vector<Tab> tabs;

private:
    int current_ = -1;
};

// A timer that fires only when a test says so.
class ModelTimer : public Timer {
public:
    int interval() const override { return interval_; }
    void setInterval(int ms) override { interval_ = ms; }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool on) override { enabled_ = on; }
    // Ticks only while enabled with a positive interval, as a running timer would; otherwise a
    // call from a test does nothing.
    void fire() {
        if (enabled_ && interval_ > 0 && onTimer)
            onTimer();
    }

private:
    int interval_ = 0;
    bool enabled_ = true;
};

} // namespace rilo
