/*
 * Answers assistive technology's questions about an editing box: its state, text, selection,
 * caret, geometry and edits, all in UTF-16 offsets. Each offset becomes a byte position through
 * the box's toByte, and each byte position goes back through toUtf16; the questions go to
 * Scintilla through send. Text around an offset is looked for within the offset's line: by the
 * line's bounds for line questions, and by QTextBoundaryFinder for words, sentences and
 * characters. The before and after questions reuse textAtOffset on a neighbouring offset. install
 * registers a factory so that Qt builds this interface for each box.
 */
#include "platform/qt/EditBoxAccessible.h"

#include "platform/qt/ScintillaBox.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace rilo::qt {

namespace {

// The factory answers only for widgets whose class name is the box's, so the static cast lands on
// a box; for anything else it returns null and Qt asks other factories.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("rilo::qt::ScintillaBox") && object && object->isWidgetType())
        return new EditBoxAccessible(static_cast<ScintillaBox*>(object));
    return nullptr;
}

QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType t) {
    switch (t) {
    case QAccessible::WordBoundary: return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary: return QTextBoundaryFinder::Sentence;
    // Characters, and any other type that reaches here, are split by grapheme, so a character of
    // several UTF-16 units comes out whole.
    default: return QTextBoundaryFinder::Grapheme;
    }
}

} // namespace

EditBoxAccessible::EditBoxAccessible(ScintillaBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

void EditBoxAccessible::install() {
    // The flag keeps repeated calls from installing the factory twice.
    static bool installed = false;
    if (!installed) {
        // Factories installed later are asked first, so this one answers for
        // the editing boxes before the one QScintilla installs.
        QAccessible::installFactory(factory);
        installed = true;
    }
}

ScintillaBox* EditBoxAccessible::box() const { return static_cast<ScintillaBox*>(widget()); }

void* EditBoxAccessible::interface_cast(QAccessible::InterfaceType t) {
    // Casting to each base adjusts the pointer to that interface's part of the object, as multiple
    // inheritance requires.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State EditBoxAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // Editable follows the box's read-only setting; multiLine and focusable are set
    // unconditionally.
    s.editable = !box()->isReadOnly();
    s.multiLine = true;
    s.focusable = true;
    return s;
}

void EditBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Only index 0 exists; an empty selection counts as none, and any other index gives 0 to 0.
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    *startOffset = int(box()->toUtf16(box()->send(QsciScintillaBase::SCI_GETSELECTIONSTART)));
    *endOffset = int(box()->toUtf16(box()->send(QsciScintillaBase::SCI_GETSELECTIONEND)));
}

int EditBoxAccessible::selectionCount() const {
    return box()->send(QsciScintillaBase::SCI_GETSELECTIONEMPTY) ? 0 : 1;
}

void EditBoxAccessible::addSelection(int startOffset, int endOffset) {
    // The new selection replaces the current one, since at most one is reported.
    setSelection(0, startOffset, endOffset);
}

void EditBoxAccessible::removeSelection(int) {
    // Collapsing onto the caret removes the selection but leaves the caret where it was.
    const long caret = box()->send(QsciScintillaBase::SCI_GETCURRENTPOS);
    box()->send(QsciScintillaBase::SCI_SETSEL, caret, caret);
}

void EditBoxAccessible::setSelection(int, int startOffset, int endOffset) {
    // The index is ignored; Scintilla takes the anchor first and the caret second, so the caret
    // ends at endOffset.
    box()->send(QsciScintillaBase::SCI_SETSEL, box()->toByte(startOffset),
                box()->toByte(endOffset));
}

int EditBoxAccessible::cursorPosition() const {
    return int(box()->toUtf16(box()->send(QsciScintillaBase::SCI_GETCURRENTPOS)));
}

void EditBoxAccessible::setCursorPosition(int position) {
    const long b = box()->toByte(position);
    box()->send(QsciScintillaBase::SCI_SETSEL, b, b);
}

QString EditBoxAccessible::text(QAccessible::Text t) const {
    // The whole text is asked for by value only; the name and description are short.
    if (t == QAccessible::Value)
        return text(0, characterCount());
    return QAccessibleWidget::text(t);
}

QString EditBoxAccessible::text(int startOffset, int endOffset) const {
    return box()->bytesToString(box()->toByte(startOffset), box()->toByte(endOffset));
}

void EditBoxAccessible::lineAround(int offset, int* start, int* end) const {
    using B = QsciScintillaBase;
    // The end is the next line's start, so the line end is included: a second line covering units
    // 10 to 20 gives 10 and 20 for any offset in it.
    const long line = box()->send(B::SCI_LINEFROMPOSITION, box()->toByte(offset));
    *start = int(box()->toUtf16(box()->send(B::SCI_POSITIONFROMLINE, line)));
    *end = int(box()->toUtf16(box()->send(B::SCI_POSITIONFROMLINE, line + 1)));
    // On the last line there is no next line; a negative answer puts the end at the text's end
    // instead.
    if (box()->send(B::SCI_POSITIONFROMLINE, line + 1) < 0)
        *end = characterCount();
}

QString EditBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type,
                                        int* startOffset, int* endOffset) const {
    const int n = characterCount();
    // Out-of-range offsets are clamped: -5 asks about offset 0, and anything past the end asks
    // about the end.
    offset = std::clamp(offset, 0, n);
    if (type == QAccessible::NoBoundary) {
        *startOffset = 0;
        *endOffset = n;
        return text(0, n);
    }
    int lineStart = 0, lineEnd = 0;
    lineAround(offset, &lineStart, &lineEnd);
    // A line and a paragraph are the same here: the box's line with its line end.
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
        *startOffset = lineStart;
        *endOffset = lineEnd;
        return text(lineStart, lineEnd);
    }
    const QString line = text(lineStart, lineEnd);
    QTextBoundaryFinder finder(finderType(type), line);
    // Example: in a line "foo bar" starting at unit 0, offset 5 lies inside "bar"; the finder
    // backs to boundary 4 and then moves on to 7, giving "bar" from 4 to 7.
    finder.setPosition(offset - lineStart);
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    // Without a boundary before, the start is clamped to 0; without one after, the line's end
    // closes the unit; the end never falls before the start.
    const int from = std::max<int>(finder.position(), 0);
    const int to = finder.toNextBoundary() < 0 ? int(line.size()) : int(finder.position());
    *startOffset = lineStart + from;
    *endOffset = lineStart + std::max(from, to);
    return line.mid(from, *endOffset - *startOffset);
}

QString EditBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type,
                                            int* startOffset, int* endOffset) const {
    int start = 0, end = 0;
    textAtOffset(offset, type, &start, &end);
    // The unit before is the one holding the unit just before this one's start; at the text's
    // start there is none, so an empty range at 0. Example: in "foo bar" at offset 5, the unit is
    // 4 to 7, and asking at 3 gives the space from 3 to 4.
    if (start <= 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    return textAtOffset(start - 1, type, startOffset, endOffset);
}

QString EditBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type,
                                           int* startOffset, int* endOffset) const {
    int start = 0, end = 0;
    textAtOffset(offset, type, &start, &end);
    // A unit that reaches the end has nothing after it, so an empty range at the end; otherwise
    // the next unit starts at this one's end.
    if (end >= characterCount()) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    return textAtOffset(end, type, startOffset, endOffset);
}

int EditBoxAccessible::characterCount() const { return int(box()->length16()); }

QRect EditBoxAccessible::characterRect(int offset) const {
    using B = QsciScintillaBase;
    const long b = box()->toByte(offset);
    // The corner is the character's point in the viewport, mapped to the screen; the width is half
    // the line height, at least 1 pixel, not the glyph's width.
    const QPoint local(int(box()->send(B::SCI_POINTXFROMPOSITION, 0, b)),
                       int(box()->send(B::SCI_POINTYFROMPOSITION, 0, b)));
    const int height = int(box()->send(B::SCI_TEXTHEIGHT, box()->send(B::SCI_LINEFROMPOSITION, b)));
    const QPoint global = box()->viewport()->mapToGlobal(local);
    return {global, QSize(std::max(1, height / 2), height)};
}

int EditBoxAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = box()->viewport()->mapFromGlobal(point);
    // The close variant gives -1 for a point away from any text, and that is passed on as no
    // offset.
    const long b = box()->send(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE, local.x(), local.y());
    return b < 0 ? -1 : int(box()->toUtf16(b));
}

void EditBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Scintilla takes the secondary position first and the primary second, so the start is the one
    // kept in view when both cannot be.
    box()->send(QsciScintillaBase::SCI_SCROLLRANGE, box()->toByte(endIndex),
                box()->toByte(startIndex));
}

QString EditBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

void EditBoxAccessible::deleteText(int startOffset, int endOffset) {
    // Deleting and inserting are replacements, with an empty text or an empty range.
    replaceText(startOffset, endOffset, QString());
}

void EditBoxAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void EditBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // An edit by assistive technology is the user's: it is reported as a change.
    box()->send(QsciScintillaBase::SCI_SETSEL, box()->toByte(startOffset),
                box()->toByte(endOffset));
    const QByteArray bytes = text.toUtf8();
    // The target is taken from the selection just set, so the replacement covers exactly the
    // requested range in bytes; the length is passed so the UTF-8 bytes are taken as counted.
    box()->send(QsciScintillaBase::SCI_TARGETFROMSELECTION);
    box()->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, bytes.size(), bytes.constData());
}

} // namespace rilo::qt
