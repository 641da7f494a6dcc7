/*
 * Implements an in-memory text box whose text, marks and undo and redo history live in a Document
 * held by shared_ptr, so several boxes can show one text while each keeps its own selection. Every
 * edit goes through replace, which may record an Edit, moves the marks, shifts the selection of
 * the other boxes on the document through followEdit, and leaves this box's caret after the
 * inserted text. The public callers then raise onChange. Marks and view ranges are given in UTF-8
 * bytes but held in UTF-16 code units, and the utf8 helpers convert between them. Typing, Delete,
 * paste, undo and redo stand in for what a user does.
 */
#include "platform/model/ModelTextBox.h"

#include "text/Utf8.h"

#include <algorithm>

namespace rilo {

// A new box starts with a document of its own and registers itself as its only view. The
// destructor and shareDocumentWith take it out of views, so replace never calls followEdit on a
// box that is gone.
ModelTextBox::ModelTextBox(ModelFocus* focus, Clipboard* clipboard)
    : ModelControl(focus), doc_(std::make_shared<Document>()), clipboard_(clipboard) {
    doc_->views.push_back(this);
}

ModelTextBox::~ModelTextBox() { leaveDocument(); }

void ModelTextBox::leaveDocument() { std::erase(doc_->views, this); }

// The text is replaced without an undo record and both histories are cleared, so it cannot be
// undone back to the old text. The caret ends at 0 rather than after the text, where replace
// leaves it.
void ModelTextBox::setText(const QString& text) {
    replace(0, doc_->text.size(), text, false);
    selStart_ = 0;
    doc_->undo.clear();
    doc_->redo.clear();
    raiseChange();
}

QChar ModelTextBox::charAt(Pos pos) const {
    // A position out of range, including a negative one, gives a null QChar instead of failing.
    return pos >= 0 && pos < length() ? doc_->text.at(pos) : QChar();
}

QString ModelTextBox::textRange(Pos start, Pos count) const {
    // A start out of range is clamped and a negative count gives an empty string; for example,
    // textRange(-3, 2) on "abc" gives "ab".
    start = std::clamp<Pos>(start, 0, length());
    return doc_->text.mid(start, std::max<Pos>(count, 0));
}

void ModelTextBox::setSelStart(Pos pos) {
    // Setting the start collapses the selection, so a caller must set the start before the length.
    selStart_ = std::clamp<Pos>(pos, 0, length());
    selLength_ = 0;
}

void ModelTextBox::setSelLength(Pos count) {
    // The length is clamped to what lies after the start: with 10 characters and a start of 7,
    // setSelLength(5) gives 3.
    selLength_ = std::clamp<Pos>(count, 0, length() - selStart_);
}

void ModelTextBox::setSelText(const QString& text) {
    replace(selStart_, selLength_, text, true);
    raiseChange();
}

// Only another ModelTextBox can share, and any other box gives false. Joining a different document
// leaves the old one and resets the selection. A box already on the same document keeps its
// selection and still gets true.
bool ModelTextBox::shareDocumentWith(TextBox& other) {
    auto* box = dynamic_cast<ModelTextBox*>(&other);
    if (!box)
        return false;
    if (box->doc_ != doc_) {
        leaveDocument();
        doc_ = box->doc_;
        doc_->views.push_back(this);
        selStart_ = 0;
        selLength_ = 0;
    }
    return true;
}

// The text is left alone; only the selection is reset and onChange raised.
void ModelTextBox::takeSharedDocument() {
    selStart_ = 0;
    selLength_ = 0;
    raiseChange();
}

void ModelTextBox::replaceUtf8Joined(qint64 from, qint64 to, QByteArrayView with,
                                     JoinedChange change) {
    replaceUtf8(from, to, with);
    // The change is attached to the newest undo entry. Undo then calls its undone hook after the
    // text is restored, and redo calls its redone hook before the text is put back.
    doc_->undo.back().joined = std::make_shared<JoinedChange>(std::move(change));
}

// As Scintilla moves its indicators: the removal pulls what it covered to
// its start; then the insertion pushes on a mark that starts at it, joins one
// it falls inside, and joins one that ends at it only where another mark
// starts there.
void ModelTextBox::moveMarks(std::vector<UnitMark>& marks, Pos start, Pos removed, Pos inserted) {
    // Positions at or before start stay put, those inside the removal go to start, and later ones
    // move back. With start 5 and 3 removed: 4 stays 4, 6 becomes 5 and 10 becomes 7.
    auto pull = [&](Pos p) { return p <= start ? p : std::max(start, p - removed); };
    std::vector<UnitMark> kept;
    for (auto m : marks) {
        m.from = pull(m.from);
        m.to = pull(m.to);
        // A mark that the removal shrank to nothing is dropped.
        if (m.from < m.to)
            kept.push_back(m);
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        UnitMark& m = kept[i];
        // For example, inserting 2 at 5 with marks [2,5) and [5,8) gives [2,7) and [7,10). Without
        // the second mark, [2,5) would stay [2,5).
        const bool nextStartsHere = i + 1 < kept.size() && kept[i + 1].from == start;
        if (m.from >= start) {
            m.from += inserted;
            m.to += inserted;
        } else if (m.to > start || (m.to == start && nextStartsHere)) {
            m.to += inserted;
        }
    }
    marks = std::move(kept);
}

TextBox::ByteRange ModelTextBox::bytesInView() const {
    // With no line count set, the base class answers.
    if (linesInView_ <= 0)
        return TextBox::bytesInView();
    const QString& text = doc_->text;
    const Pos first = firstVisibleLine();
    const Pos last = std::min(first + linesInView_, lineCount()) - 1;
    // The end of the last line in view, before its line end.
    Pos end = lineStart(last + 1);
    // Only the line end is trimmed, and the loop stops at the line's start, so an empty last line
    // ends where it starts.
    while (end > lineStart(last) && (text[end - 1] == u'\n' || text[end - 1] == u'\r'))
        --end;
    auto bytesBefore = [&](Pos pos) { return utf8::utf8Length(QStringView(text).first(pos)); };
    return {bytesBefore(lineStart(first)), bytesBefore(end)};
}

void ModelTextBox::setFirstVisibleLine(Pos line) {
    const Pos was = firstVisibleLine();
    TextBox::setFirstVisibleLine(line);
    // onViewMoved is raised only when the first visible line really changed; a call that leaves it
    // where it was raises nothing.
    if (firstVisibleLine() != was && onViewMoved)
        onViewMoved();
}

void ModelTextBox::setLinesInView(Pos lines) {
    linesInView_ = lines;
    // Unlike scrolling, this raises onViewMoved even when the count is unchanged.
    if (onViewMoved)
        onViewMoved();
}

void ModelTextBox::setMarks(const std::vector<Mark>& marks) {
    // New marks replace all earlier ones, converted against the current text. For "éa", byte 3
    // becomes code unit 2, because "é" takes 2 bytes but only one unit.
    const QByteArray utf8 = doc_->text.toUtf8();
    doc_->marks.clear();
    for (const Mark& m : marks)
        doc_->marks.push_back({Pos(utf8::utf16Length(QByteArrayView(utf8).first(m.from))),
                               Pos(utf8::utf16Length(QByteArrayView(utf8).first(m.to))), m.value});
}

// Marks are converted back against the current text, so marks that edits moved report their new
// byte offsets.
std::vector<TextBox::Mark> ModelTextBox::marks() const {
    std::vector<Mark> result;
    for (const UnitMark& m : doc_->marks)
        result.push_back({utf8::utf8Length(QStringView(doc_->text).first(m.from)),
                          utf8::utf8Length(QStringView(doc_->text).first(m.to)), m.value});
    return result;
}

void ModelTextBox::replace(Pos start, Pos count, const QString& with, bool recordUndo) {
    if (recordUndo) {
        // The removed text is captured before the text changes so that undo can restore it. Any
        // recorded edit clears the redo history.
        doc_->undo.push_back({start, doc_->text.mid(start, count), with, nullptr});
        doc_->redo.clear();
    }
    doc_->text.replace(start, count, with);
    moveMarks(doc_->marks, start, count, with.size());
    for (ModelTextBox* view : doc_->views)
        if (view != this)
            view->followEdit(start, count, with.size());
    selStart_ = start + with.size();
    selLength_ = 0;
}

// The other boxes of the document keep their caret and selection on the same
// characters, moved as Scintilla moves a view's positions: the removal first,
// which pulls what it covered to its start, then the insertion, which pushes
// on what lies after its start but not what stands at it.
void ModelTextBox::followEdit(Pos start, Pos removed, Pos inserted) {
    // For an edit at 5 that removes 3 and inserts 1: 4 stays 4, 5 stays 5 because the insertion
    // does not push what stands at its start, 7 falls inside the removal and goes to 5, and 10
    // becomes 8.
    auto move = [&](Pos p) {
        if (p > start)
            p = p > start + removed ? p - removed : start;
        if (p > start)
            p += inserted;
        return p;
    };
    // The anchor and caret move separately, so a selection that straddles the edit shrinks or
    // grows with it.
    const Pos anchor = move(selStart_);
    const Pos caret = move(selStart_ + selLength_);
    selStart_ = anchor;
    selLength_ = caret - anchor;
}

void ModelTextBox::raiseChange() {
    if (onChange)
        onChange();
}

void ModelTextBox::type(const QString& chars) {
    // Each UTF-16 code unit is typed as a separate key.
    for (QChar c : chars)
        typeKey(c.unicode());
}

void ModelTextBox::typeKey(int keyAscii) {
    if (onKeyPress)
        onKeyPress(keyAscii);
    // A key of 0 raises KeyPress and nothing else.
    if (keyAscii == 0)
        return;
    if (keyAscii == keys::Backspace) {
        // Backspace with no selection and the caret at 0 does nothing. Otherwise it deletes the
        // selection, or else the single code unit before the caret.
        if (selLength_ == 0 && selStart_ == 0)
            return;
        Pos start = selLength_ > 0 ? selStart_ : selStart_ - 1;
        Pos count = selLength_ > 0 ? selLength_ : 1;
        replace(start, count, {}, true);
    } else if (keyAscii == keys::Enter) {
        replace(selStart_, selLength_, QString(lineEndChars(lineEnd())), true);
    } else if (keyAscii < 32 && keyAscii != keys::Tab) {
        return;
    } else {
        replace(selStart_, selLength_, QString(QChar(keyAscii)), true);
    }
    raiseChange();
}

void ModelTextBox::pressDelete() {
    // Delete at the end with no selection does nothing. Otherwise it deletes the selection, or
    // else the single code unit after the caret.
    if (selLength_ == 0 && selStart_ == length())
        return;
    replace(selStart_, selLength_ > 0 ? selLength_ : 1, {}, true);
    raiseChange();
}

// The paste goes through setSelText, so it is recorded and can be undone.
void ModelTextBox::paste(const QString& text) { setSelText(withLineEnds(text, lineEnd())); }

void ModelTextBox::undo() {
    if (doc_->undo.empty())
        return;
    Edit e = doc_->undo.back();
    doc_->undo.pop_back();
    // The inserted text is swapped back for the removed text without recording, and the entry
    // moves to the redo history.
    replace(e.start, e.inserted.size(), e.removed, false);
    doc_->redo.push_back(e);
    if (e.joined && e.joined->undone)
        e.joined->undone();
    raiseChange();
}

void ModelTextBox::redo() {
    if (doc_->redo.empty())
        return;
    Edit e = doc_->redo.back();
    doc_->redo.pop_back();
    if (e.joined && e.joined->redone)
        e.joined->redone();
    replace(e.start, e.removed.size(), e.inserted, false);
    doc_->undo.push_back(e);
    raiseChange();
}

// run checks this first, so an unavailable command is ignored; Cut or Paste without a clipboard,
// for example, does nothing.
bool ModelTextBox::canRun(EditCommand command) const {
    switch (command) {
    case EditCommand::Undo: return !doc_->undo.empty();
    case EditCommand::Redo: return !doc_->redo.empty();
    case EditCommand::Cut: return selLength_ > 0 && clipboard_;
    case EditCommand::Copy: return selLength_ > 0 && clipboard_;
    case EditCommand::Paste: return clipboard_ && !clipboard_->text().isEmpty();
    case EditCommand::SelectAll: return length() > 0;
    }
    return false;
}

void ModelTextBox::run(EditCommand command) {
    if (!canRun(command))
        return;
    switch (command) {
    case EditCommand::Undo: undo(); break;
    case EditCommand::Redo: redo(); break;
    case EditCommand::Cut:
        clipboard_->setText(selText());
        setSelText({});
        break;
    case EditCommand::Copy: clipboard_->setText(selText()); break;
    case EditCommand::Paste: paste(clipboard_->text()); break;
    case EditCommand::SelectAll: select(0, length()); break;
    }
}

void ModelTextBox::setSyntax(Syntax syntax, const SyntaxColours& colours) {
    TextBox::setSyntax(syntax, colours);
    syntaxColours = colours;
}

// A drop only raises onFilesDropped; the text is untouched.
void ModelTextBox::dropFiles(const QStringList& files) {
    if (onFilesDropped)
        onFilesDropped(files);
}

} // namespace rilo
