#include "platform/qt/QtLineEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <algorithm>

namespace rilo::qt {

namespace {
// The keys a box edits its own text with, which stay with the box even when
// the window's menu has the same key for its document.
bool isEditingKey(const QKeyEvent* e) {
    for (QKeySequence::StandardKey k :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
          QKeySequence::Redo, QKeySequence::SelectAll})
        if (e->matches(k))
            return true;
    return false;
}

bool windowHasShortcut(const QWidget* w, const QKeyEvent* e) {
    const QKeySequence key(e->keyCombination());
    const auto actions = w->window()->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&](const QAction* a) {
        return a->isEnabled() && a->shortcuts().contains(key);
    });
}
} // namespace

// QLineEdit takes some keys as moves of the caret on this desktop (Ctrl+E
// to the end of the line among them), which would leave the menu command
// of that key deaf while the box has the keyboard. A key of the menu goes
// to the menu, unless the box edits with it.
bool LineEditWidget::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (!isEditingKey(key) && windowHasShortcut(this, key)) {
            e->ignore();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void LineEditWidget::keyPressEvent(QKeyEvent* e) {
    int code = keyAsciiOf(e);
    if (code != 0 && keyPress) {
        keyPress(code);
        if (code == 0) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

// QLineEdit drops its selection when the focus moves to another widget of
// the window and leaves the caret where the selection ended, so a button that
// reads the box would see the far end of a selection made left to right as
// its start. The box keeps its selection instead, as the model box does,
// anchored at the same end, so that Shift and the arrows go on from there
// once the focus is back.
void LineEditWidget::focusOutEvent(QFocusEvent* e) {
    const int start = selectionStart();
    const int length = selectionLength();
    const bool caretAtStart = cursorPosition() == start;
    QLineEdit::focusOutEvent(e);
    if (length > 0 && !hasSelectedText()) {
        if (caretAtStart)
            setSelection(start + length, -length);
        else
            setSelection(start, length);
    }
}

QtLineEdit::QtLineEdit(QWidget* parent) : QtControl(new LineEditWidget(parent)) {
    w->setMaxLength(std::numeric_limits<int>::max());
    w->keyPress = [this](int& key) {
        if (onKeyPress)
            onKeyPress(key);
    };
    QObject::connect(w, &QLineEdit::textChanged, [this] {
        if (programDepth_ == 0 && onChange)
            onChange();
    });
    w->show();
}

void QtLineEdit::setText(const QString& text) {
    programEdit([&] {
        w->setText(text);
        w->setCursorPosition(0);
    });
}

QChar QtLineEdit::charAt(Pos pos) const {
    const QString t = w->text();
    return pos >= 0 && pos < t.size() ? t.at(pos) : QChar();
}

QString QtLineEdit::textRange(Pos start, Pos count) const {
    const QString t = w->text();
    start = std::clamp<Pos>(start, 0, t.size());
    return t.mid(start, std::max<Pos>(count, 0));
}

Pos QtLineEdit::selStart() const {
    return w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
}

void QtLineEdit::setSelStart(Pos pos) {
    w->deselect();
    w->setCursorPosition(int(std::clamp<Pos>(pos, 0, length())));
}

Pos QtLineEdit::selLength() const { return w->selectionLength(); }

void QtLineEdit::setSelLength(Pos count) {
    const Pos start = selStart();
    const Pos n = std::clamp<Pos>(count, 0, length() - start);
    if (n == 0)
        setSelStart(start);
    else
        w->setSelection(int(start), int(n));
}

void QtLineEdit::setSelText(const QString& text) {
    programEdit([&] { w->insert(text); });
}

Color QtLineEdit::foreColor() const { return fromQColor(w->palette().color(QPalette::Text)); }

void QtLineEdit::setForeColor(Color c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, toQColor(c));
    w->setPalette(p);
}

Color QtLineEdit::backColor() const { return fromQColor(w->palette().color(QPalette::Base)); }

void QtLineEdit::setBackColor(Color c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, toQColor(c));
    w->setPalette(p);
}

} // namespace rilo::qt
