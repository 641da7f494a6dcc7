/*
 * Collects an editing box's edits as Scintilla announces them, then raises them later as
 * accessibility events in UTF-16 offsets, followed by any move of the caret or selection.
 * beforeInsert and beforeDelete note each edit while the document is still unchanged. An
 * insertion's text is read only once it is in, by settleInsertion, which also merges an edit that
 * continues the previous one. raise runs from a queued timer or from the box: it drains the list,
 * then compares the caret and selection with the values it remembered last time. forget resets
 * that memory, so the next raise reports the caret afresh.
 */
#include "platform/qt/AccessibleEdits.h"

#include "platform/qt/ScintillaBox.h"
#include "text/Utf8.h"

#include <QAccessible>
#include <QTimer>
#include <algorithm>

namespace rilo::qt {

using B = QsciScintillaBase;

bool AccessibleEdits::listening() const {
    // With a listener set, events go out even where Qt's accessibility is inactive; a hidden box
    // is skipped either way.
    return (listener_ || QAccessible::isActive()) && box_.isVisible();
}

void AccessibleEdits::deliver(QAccessibleEvent* event) {
    if (listener_)
        listener_(event);
    else
        QAccessible::updateAccessibility(event);
}

void AccessibleEdits::beforeInsert(long at, long bytes, bool fromEventLoop) {
    if (!listening())
        return;
    // The previous insertion is read now, before this edit can move the text it lies in.
    settleInsertion();
    // Only the UTF-16 start is taken now, while positions still describe the text before the edit;
    // the text is read by settleInsertion.
    insertion_ = {at, bytes, box_.toUtf16(at), true};
    if (fromEventLoop)
        raiseLater();
}

void AccessibleEdits::beforeDelete(long at, long bytes, bool fromEventLoop) {
    if (!listening())
        return;
    settleInsertion();
    // Removed text must be read now, while it is still in the document.
    edits_.push_back({box_.toUtf16(at), textOf(at, bytes), {}});
    if (fromEventLoop)
        raiseLater();
}

void AccessibleEdits::raiseLater() {
    if (raiseQueued_)
        return;
    raiseQueued_ = true;
    // With the box as context, the call is dropped if the box is destroyed first; raiseQueued_
    // folds many edits into one queued call.
    QTimer::singleShot(0, &box_, [this] { raise(); });
}

void AccessibleEdits::settleInsertion() {
    if (!insertion_.pending)
        return;
    insertion_.pending = false;
    // Example of a replacement: a removal at unit 10 with nothing inserted is followed by this
    // insertion at unit 10; since 10 + 0 == 10, the text joins that edit and one update event
    // results.
    QString text = textOf(insertion_.at, insertion_.bytes);
    // Text typed over a selection, a replacement, characters that an input
    // method commits one by one: one edit.
    if (!edits_.empty() && edits_.back().at + edits_.back().inserted.size() == insertion_.unit)
        edits_.back().inserted += text;
    else
        edits_.push_back({insertion_.unit, {}, std::move(text)});
}

QString AccessibleEdits::textOf(long at, long bytes) const {
    if (bytes <= LargestTextTold)
        return utf8::decode(box_.bytes(at, at + bytes));
    // Cut where a character begins.
    const QByteArrayView text = box_.bytes(at, at + LargestTextTold + 1);
    // One byte past the limit is read so that byte can be tested; if it continues a character, end
    // backs up to where that character begins.
    qsizetype end = LargestTextTold;
    while (end > 0 && utf8::isContinuation(uchar(text[end])))
        --end;
    return utf8::decode(text.first(end));
}

void AccessibleEdits::raise() {
    raiseQueued_ = false;
    // With nobody listening, the noted edits are dropped, not kept for later.
    if (!listening()) {
        forget();
        return;
    }
    settleInsertion();
    // Taken first: a handler that edits again starts a list of its own.
    const std::vector<Edit> edits = std::exchange(edits_, {});
    for (const Edit& edit : edits)
        raise(edit);
    raiseCaretAndSelection();
}

void AccessibleEdits::raise(const Edit& edit) {
    const int at = int(edit.at);
    if (edit.removed.isEmpty()) {
        QAccessibleTextInsertEvent event(&box_, at, edit.inserted);
        deliver(&event);
    } else if (edit.inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(&box_, at, edit.removed);
        deliver(&event);
    } else {
        QAccessibleTextUpdateEvent event(&box_, at, edit.removed, edit.inserted);
        deliver(&event);
    }
}

void AccessibleEdits::raiseCaretAndSelection() {
    // While composing, the remembered values stay as they are, so a later call compares against
    // them.
    if (composing_)
        return;
    const qint64 caret = box_.toUtf16(box_.send(B::SCI_GETCURRENTPOS));
    qint64 start = caret, end = caret;
    if (!box_.send(B::SCI_GETSELECTIONEMPTY)) {
        start = box_.toUtf16(box_.send(B::SCI_GETSELECTIONSTART));
        end = box_.toUtf16(box_.send(B::SCI_GETSELECTIONEND));
    }
    // Example: going from a selection 3 to 7 to a bare caret at 7 reports a selection 7 to 7,
    // because the former one was not empty; going from 4 to 5 with no selection reports only the
    // caret.
    if (start != selectionStart_ || end != selectionEnd_) {
        // A selection that comes or goes; an empty one is no selection.
        if (start != end || selectionStart_ != selectionEnd_) {
            QAccessibleTextSelectionEvent event(&box_, int(start), int(end));
            event.setCursorPosition(int(caret));
            deliver(&event);
        }
        selectionStart_ = start;
        selectionEnd_ = end;
    }
    if (caret != caret_) {
        caret_ = caret;
        QAccessibleTextCursorEvent event(&box_, int(caret));
        deliver(&event);
    }
}

void AccessibleEdits::forget() {
    edits_.clear();
    insertion_.pending = false;
    // -1 matches no position, so the next raise reports the caret, and any selection, anew.
    caret_ = selectionStart_ = selectionEnd_ = -1;
}

} // namespace rilo::qt
