#pragma once

#include "platform/TextBox.h"
#include "platform/qt/QtControl.h"

#include <QLineEdit>
#include <functional>

namespace rilo::qt {

class LineEditWidget : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void(int& keyAscii)> keyPress;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// A single-line text box on QLineEdit, with the same Change and KeyPress
// behaviour as the editing boxes. Enter breaks no line; a text the program
// sets keeps its line breaks.
class QtLineEdit : public QtControl<TextBox, LineEditWidget> {
public:
    explicit QtLineEdit(QWidget* parent);

    QString text() const override { return w->text(); }
    void setText(const QString& text) override;
    Pos length() const override { return w->text().size(); }
    QChar charAt(Pos pos) const override;
    QString textRange(Pos start, Pos count) const override;

    Pos selStart() const override;
    void setSelStart(Pos pos) override;
    Pos selLength() const override;
    void setSelLength(Pos count) override;
    QString selText() const override { return w->selectedText(); }
    void setSelText(const QString& text) override;

    FontSpec font() const override { return fromQFont(w->font()); }
    void setFont(const FontSpec& font) override { w->setFont(toQFont(font)); }
    Color foreColor() const override;
    void setForeColor(Color c) override;
    Color backColor() const override;
    void setBackColor(Color c) override;

private:
    template <class F> void programEdit(F&& edit) {
        ++programDepth_;
        edit();
        --programDepth_;
        if (onChange)
            onChange();
    }
    int programDepth_ = 0;
};

} // namespace rilo::qt
