/*
 * Declares the Qt versions of the platform controls, each a QtControl over its platform interface
 * and widget type, with one-line members wherever the widget can answer directly; the timer has no
 * widget and wraps a QTimer instead.
 */
#pragma once

#include "platform/Controls.h"
#include "platform/qt/QtControl.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace rilo::qt {

class QtLabel : public QtControl<Label, QLabel> {
public:
    explicit QtLabel(QWidget* parent);
    QString caption() const override { return w->text(); }
    void setCaption(const QString& text) override;
    void setFont(const FontSpec& f) override;
    void setForeColor(Color c) override;
    void setAlignment(Alignment a) override;
    void setAutoSize(bool on) override;

private:
    void fit();
    // When this is true, the label's geometry follows the size hint of its caption after every
    // caption, font or auto-size change.
    bool autoSize_ = false;
};

class QtButton : public QtControl<Button, QPushButton> {
public:
    explicit QtButton(QWidget* parent);
    QString caption() const override { return w->text(); }
    void setCaption(const QString& text) override { w->setText(text); }
    void setFont(const FontSpec& f) override { w->setFont(toQFont(f)); }
    void setDefault(bool on) override;
    void setCancel(bool on) override;
    void click() override { w->click(); }
    // These are not overrides, so they are read through the concrete QtButton.
    bool isDefault() const { return default_; }
    bool isCancel() const { return cancel_; }

private:
    bool default_ = false;
    // Kept only as a flag; nothing given to the QPushButton reflects it.
    bool cancel_ = false;
};

class QtCheckBox : public QtControl<CheckBox, QCheckBox> {
public:
    explicit QtCheckBox(QWidget* parent);
    QString caption() const override { return w->text(); }
    void setCaption(const QString& text) override { w->setText(text); }
    void setFont(const FontSpec& f) override { w->setFont(toQFont(f)); }
    bool checked() const override { return w->isChecked(); }
    void setChecked(bool on) override { w->setChecked(on); }
};

class QtTabBar : public QtControl<TabBar, QTabBar> {
public:
    explicit QtTabBar(QWidget* parent);
    void addTab(const QString& caption) override;
    void removeTab(int index) override;
    int count() const override { return w->count(); }
    QString tabCaption(int index) const override { return w->tabText(index); }
    void setTabCaption(int index, const QString& caption) override {
        w->setTabText(index, caption);
    }
    void setTabToolTip(int index, const QString& text) override { w->setTabToolTip(index, text); }
    int currentIndex() const override { return w->currentIndex(); }
    void setCurrentIndex(int index) override;
    // This is the tab bar's size-hint height, converted from pixels to twips.
    Twips preferredHeight() const override;

private:
    // Set while the program changes the tabs, when Qt's currentChanged is
    // no choice of the user's.
    bool programChange_ = false;
};

class QtListBox : public QtControl<ListBox, QListWidget> {
public:
    explicit QtListBox(QWidget* parent);
    void addItem(const QString& text) override { w->addItem(text); }
    void addItems(const QStringList& texts) override { w->addItems(texts); }
    void removeFirst(int count) override;
    void clear() override { w->clear(); }
    void scrollToBottom() override { w->scrollToBottom(); }
    int count() const override { return w->count(); }
    QString item(int index) const override;
    // Gives -1 when no row is current.
    int listIndex() const override { return w->currentRow(); }
    void setListIndex(int index) override { w->setCurrentRow(index); }
    void setFont(const FontSpec& f) override { w->setFont(toQFont(f)); }
};

class QtFrame : public QtControl<Frame, QFrame> {
public:
    explicit QtFrame(QWidget* parent);
    // A frame shows no caption; the text becomes its tooltip.
    void setCaption(const QString& text) override { w->setToolTip(text); }
    void setFont(const FontSpec& f) override { w->setFont(toQFont(f)); }
    void setBackColor(Color c) override;
};

class QtPicture : public QtControl<Picture, QLabel> {
public:
    explicit QtPicture(QWidget* parent);
    void setPicture(const QString& key) override;
    QString picture() const override { return key_; }
    // Overridden so that every resize draws the picture again at its new size.
    void setGeometry(const Rect& r) override;

private:
    void render();
    // An empty key means render draws nothing.
    QString key_;
};

class QtTimer : public Timer {
public:
    explicit QtTimer(QObject* parent);
    int interval() const override { return t_->interval(); }
    void setInterval(int ms) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool on) override;

private:
    void apply();
    QTimer* t_;
    // Starts out true, so the timer runs as soon as it has a positive interval.
    bool enabled_ = true;
};

} // namespace rilo::qt
