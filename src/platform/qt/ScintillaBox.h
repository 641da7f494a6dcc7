#pragma once

#include "platform/PositionIndex.h"
#include "platform/TextBox.h"
#include "platform/qt/AccessibleEdits.h"
#include "text/LineEnds.h"

#include <Qsci/qsciscintilla.h>

#include <QInputMethodEvent>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace rilo::qt {

// The QScintilla widget of an editing box. It keeps the user's edits apart
// from the program's: every edit made through the user's input (keys, the
// input method, drops, the mouse, the context menu) is noted and reported
// once the base class has finished with it, never from inside Scintilla's
// own notification, where a further edit would be lost.
//
// Text that the input method is composing is shown in the document, as
// QScintilla shows it, but it is not the document's content until it is
// committed: its coming and going raise no Change and leave no undo step,
// and every program edit commits it first (see commitComposition).
//
// Boxes may show one document. Scintilla tells every one of them of every
// edit; each keeps its own positions right, and only the box that made the
// edit reports it.
class ScintillaBox : public QsciScintilla {
    Q_OBJECT
public:
    explicit ScintillaBox(QWidget* parent);
    ~ScintillaBox() override;

    // From now on shows the document of `other`, which lives on until no
    // box shows it any more, whichever goes first. The caret goes to 0.
    void shareDocumentWith(ScintillaBox& other);
    // The boxes that show this one's document, this one among them.
    const std::vector<ScintillaBox*>& documentViews() const { return sharing_->views; }
    // The user goes on in this box: an edit that reaches the document by a
    // path that no handler here wraps is reported by it.
    void becomeActiveView() { sharing_->active = this; }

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

    // Runs a program edit and reports it once, whatever it changed. A
    // composition is committed first.
    template <class F> void programEdit(F&& edit) {
        commitComposition();
        {
            EditScope scope(*this);
            edit();
        }
        raiseAccessibleEvents();
        changed_ = false;
        reportChange();
    }

    // Makes ready for a new text of `bytes` UTF-8 bytes: one too large to
    // be coloured goes into a document without a style byte for each byte of
    // text (half the memory, and half the bytes to move when an edit moves the
    // gap), any other into one with them. A new document, when one is needed,
    // is empty and shown by every box that showed the old one.
    void prepareDocumentFor(long bytes);
    bool keepsStyleBytes() const;
    // A document that no box shows gives back its style bytes, a byte for
    // each byte of text; the box that shows it again takes them back, and
    // the lexer colours it again from the start as it is drawn. Called when
    // a box of the document is shown or hidden.
    void followShownViews();
    // Whether the document holds its style bytes now.
    bool holdsStyleBytes() const;

    // What Enter, a paste and a text drop insert: one setting of the
    // document, shared by every box that shows it.
    LineEnd lineEndOfDocument() const;
    void setLineEndOfDocument(LineEnd end);

    // Whether an input method composes text in this box.
    bool composing() const { return composition_.has_value(); }
    // Commits the text being composed in any box that shows the document:
    // the input method commits it when the box has the focus; else, or when
    // it does not, the text stands as shown, committed as the input method
    // would, and the input method starts afresh. Nothing happens when
    // nothing is being composed.
    void commitComposition();

    // Puts `change` into the undo step being recorded, between
    // SCI_BEGINUNDOACTION and SCI_ENDUNDOACTION: the document's undo and redo
    // of that step run it once, whichever box shows them.
    void addJoinedChange(TextBox::JoinedChange change);

    // Runs one of Scintilla's commands as the user's own (a key's or a menu's).
    void userCommand(unsigned int command) {
        userEdit([&] { send(command); });
    }

    // Styles anew from start as the text is shown, not all of it now: a lexer
    // set on a large document would otherwise style every byte at once.
    void recolor(int start = 0, int end = -1) override;

    std::function<void(int& keyAscii)> keyPress;
    std::function<void()> change;
    std::function<void(const QStringList&)> filesDropped;
    std::function<void()> resized;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    struct Sharing {
        std::vector<ScintillaBox*> views;
        // The box whose edit runs now (the inner one when edits nest).
        ScintillaBox* editing = nullptr;
        // The box the user works in.
        ScintillaBox* active = nullptr;
        // The changes joined to undo steps, by their token in the history.
        // Every box that shows the document hears of an undo: a change runs
        // only when its state is to change.
        struct Joined {
            TextBox::JoinedChange change;
            bool undone = false;
        };
        std::map<int, Joined> joined;
        int lastToken = 0;
    };
    void runJoinedChange(int token, bool undo);
    // Called when the box comes to show another text than before.
    void forgetText();
    // While a box runs an edit: the document's notifications are its own.
    class EditScope {
    public:
        explicit EditScope(ScintillaBox& box)
            : box_(box), sharing_(box.sharing_), outer_(sharing_->editing) {
            ++box_.depth_;
            sharing_->editing = &box_;
        }
        ~EditScope() {
            --box_.depth_;
            sharing_->editing = outer_;
        }
        EditScope(const EditScope&) = delete;
        EditScope& operator=(const EditScope&) = delete;

    private:
        ScintillaBox& box_;
        const std::shared_ptr<Sharing> sharing_;
        ScintillaBox* const outer_;
    };

    // A user's edit acts on the text without the composition, which goes on
    // at the caret afterwards, as in a plain Qt text box: a paste goes in
    // before it, an undo takes back the last committed edit.
    template <class F> void userEdit(F&& edit) {
        becomeActiveView();
        const std::optional<Composition> aside = takeCompositionOut();
        bool changed = false;
        {
            EditScope scope(*this);
            changed_ = false;
            edit();
            changed = changed_;
        }
        raiseAccessibleEvents();
        if (aside)
            putCompositionBack(*aside);
        changed_ = false;
        if (changed)
            reportChange();
    }

    // What the input method composes, as it last showed it, and whether it
    // is in the document now.
    struct Composition {
        QString text;
        QList<QInputMethodEvent::Attribute> attributes;
    };
    void commitText(const QString& text);
    void compose(const QString& text, const QList<QInputMethodEvent::Attribute>& attributes);
    void cancelComposition();
    std::optional<Composition> takeCompositionOut();
    void putCompositionBack(const Composition& composition);
    void showComposition(const Composition& composition);
    void commitOwnComposition();
    void inputMethodStep(QInputMethodEvent& event, bool composing);
    void leaveSharing();
    // Tells assistive technology what the operation just over did, in every
    // box that shows the document.
    void raiseAccessibleEvents();
    bool isPreedit(int modification) const;
    bool reportsEdit() const;
    void noteModification();
    void reportChange();
    void setTextBoxKeys();
    void allowColumnSelection();
    bool unboundControlKey(const QKeyEvent* e) const;
    bool leftToMenus(const QKeyEvent* e) const;
    bool goToEndUnwrapped(const QKeyEvent* e);
    void scrollCaretLater();
    static QStringList localFiles(const QMimeData* mime);

    std::shared_ptr<Sharing> sharing_;
    std::optional<Composition> composition_;
    bool compositionShown_ = false;
    QSet<int> boundKeys_;
    mutable PositionIndex positions_;
    AccessibleEdits accessibleEdits_{*this};
    quint64 edits_ = 0;
    int depth_ = 0;
    bool changed_ = false;
    bool reportQueued_ = false;
    bool scrollQueued_ = false;
    bool inInputMethod_ = false;
    // The input method's event puts in a text still being composed.
    bool preeditGoingIn_ = false;
};

} // namespace rilo::qt
