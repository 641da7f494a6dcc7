#pragma once

#include "platform/PositionIndex.h"

#include <Qsci/qsciscintilla.h>

#include <QSet>
#include <functional>

namespace rilo::qt {

// The QScintilla widget of an editing box. It keeps the user's edits apart
// from the program's: every edit made through the user's input (keys, the
// input method, drops, the mouse, the context menu) is noted and reported
// once the base class has finished with it, never from inside Scintilla's
// own notification, where a further edit would be lost.
class ScintillaBox : public QsciScintilla {
    Q_OBJECT
public:
    explicit ScintillaBox(QWidget* parent);

    long send(unsigned int msg, unsigned long wParam = 0, long lParam = 0) const {
        return SendScintilla(msg, wParam, lParam);
    }

    // Positions in UTF-16 code units, converted in time that does not grow
    // with the document (see PositionIndex).
    qint64 length16() const;
    long toByte(qint64 pos) const;
    qint64 toUtf16(long byte) const;
    // How many edits the text has had: a figure that changes with every edit.
    quint64 edits() const { return edits_; }
    // The bytes from `from` to `to`, without copying; valid until the next edit.
    QByteArrayView bytes(long from, long to) const;
    QString bytesToString(long from, long to) const;

    // Selects from anchor to caret (byte positions) and scrolls the caret into
    // view once control is back in the event loop, so that a run of
    // selections costs one scroll.
    void select(long anchor, long caret);

    // Runs a program edit and reports it once, whatever it changed.
    template <class F> void programEdit(F&& edit) {
        ++depth_;
        edit();
        --depth_;
        changed_ = false;
        reportChange();
    }

    std::function<void(int& keyAscii)> keyPress;
    std::function<void()> change;
    std::function<void(const QStringList&)> filesDropped;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    template <class F> void userEdit(F&& edit) {
        ++depth_;
        changed_ = false;
        edit();
        --depth_;
        if (changed_) {
            changed_ = false;
            reportChange();
        }
    }
    void noteModification();
    void reportChange();
    void setTextBoxKeys();
    bool unboundControlKey(const QKeyEvent* e) const;
    bool goToEndUnwrapped(const QKeyEvent* e);
    void scrollCaretLater();
    static QStringList localFiles(const QMimeData* mime);

    QSet<int> boundKeys_;
    mutable PositionIndex positions_;
    quint64 edits_ = 0;
    int depth_ = 0;
    bool changed_ = false;
    bool reportQueued_ = false;
    bool scrollQueued_ = false;
};

} // namespace rilo::qt
