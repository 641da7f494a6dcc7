#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

class QAccessibleEvent;

namespace rilo::qt {

class ScintillaBox;

// What assistive technology hears of an editing box: the text that went in
// or out and where, and where the caret and the selection went, as Qt's
// accessibility events of the box, in UTF-16 offsets.
//
// Nothing is done while no assistive technology listens or while the box is
// hidden, and no edit costs time that grows with the document: positions go
// through the box's position index, and an edit's text is read from the
// document where the edit is, never from its start. The text of a very large
// edit (a whole document put in or taken out) is given by its start only.
//
// Scintilla tells of an edit before it is made, when the document may not be
// asked anything else; the events are raised once the operation is over.
class AccessibleEdits {
public:
    explicit AccessibleEdits(ScintillaBox& box) : box_(box) {}

    // Before `bytes` bytes go in at byte `at`; the box's positions still
    // describe the text before the edit. With `fromEventLoop`, no operation
    // of a box calls raise() once the edit is in: the event loop does.
    void beforeInsert(long at, long bytes, bool fromEventLoop);
    // Before the bytes from `at`, `bytes` of them, are removed.
    void beforeDelete(long at, long bytes, bool fromEventLoop);
    // Raises the edits made since the last call, then a move of the caret or
    // of the selection. Never from inside one of Scintilla's notifications.
    void raise();
    // The box shows another text: what was noted of the former one is void.
    void forget();
    // While a text is being composed, the caret moves within it, which is
    // not in the text as told.
    void setComposing(bool on) { composing_ = on; }

    // The most bytes of an edit's text that an event carries.
    static constexpr long LargestTextTold = 64 * 1024;

    // Where the events go: to Qt's accessibility, which takes them only while
    // assistive technology listens, or, while set, to `listener` in its
    // place. Neither the offscreen platform nor one without an accessibility
    // bus can be made to listen, so tests and benchmarks listen here.
    using Listener = void (*)(QAccessibleEvent*);
    static void listenInstead(Listener listener) { listener_ = listener; }

private:
    struct Edit {
        qint64 at = 0;
        QString removed, inserted;
    };
    bool listening() const;
    static void deliver(QAccessibleEvent* event);
    void raiseLater();
    // The insertion noted last is in the document by now: its text is read.
    void settleInsertion();
    QString textOf(long at, long bytes) const;
    void raise(const Edit& edit);
    void raiseCaretAndSelection();

    static inline Listener listener_ = nullptr;
    ScintillaBox& box_;
    std::vector<Edit> edits_;
    struct Insertion {
        long at = 0, bytes = 0;
        qint64 unit = 0;
        bool pending = false;
    } insertion_;
    qint64 caret_ = -1, selectionStart_ = -1, selectionEnd_ = -1;
    bool raiseQueued_ = false;
    bool composing_ = false;
};

} // namespace rilo::qt
