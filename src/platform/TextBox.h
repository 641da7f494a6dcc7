#pragma once

#include "platform/Control.h"
#include "platform/Syntax.h"
#include "text/LineEnds.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

namespace rilo {

// The text box contract that the editor's logic relies on: the editing boxes
// and the single-line boxes of the secondary windows.
//
// Positions count UTF-16 code units from 0. Every change of the content, by
// the user or by the program, raises Change exactly once; a change made by
// setText or setSelText raises it before the assignment returns, so a Change
// handler that assigns again sees a nested Change.
class TextBox : public Control {
public:
    virtual QString text() const = 0;
    // Replaces the content, puts the caret at 0 with nothing selected, raises Change.
    virtual void setText(const QString& text) = 0;

    // Length of the content, without copying it.
    virtual Pos length() const = 0;
    // The code unit at pos (0-based), or a null QChar outside the text.
    virtual QChar charAt(Pos pos) const = 0;
    // The code units from start, at most count of them, clipped to the text.
    virtual QString textRange(Pos start, Pos count) const = 0;

    virtual Pos selStart() const = 0;
    // Moves the caret, clipped to the text, and empties the selection.
    virtual void setSelStart(Pos pos) = 0;
    virtual Pos selLength() const = 0;
    // Selects from selStart, never past the end of the text.
    virtual void setSelLength(Pos count) = 0;
    // setSelStart(start) and then setSelLength(count), in one go.
    virtual void select(Pos start, Pos count);
    virtual QString selText() const = 0;
    // Replaces the selection (or inserts at the caret), leaves the caret after
    // the inserted string with nothing selected, raises Change.
    virtual void setSelText(const QString& text) = 0;

    // The first occurrence of `what` that begins at `from` or later, or -1,
    // compared code unit for code unit or ignoring case (by Unicode simple
    // case folding, as QString does). An empty `what` is found at `from`
    // itself while `from` lies inside the text. The cost follows the distance
    // to the match, not the document's size.
    virtual Pos indexOf(const QString& what, Pos from, Qt::CaseSensitivity cs) const;

    // Whole-text work on large documents, in UTF-8 with byte offsets, the
    // form in which the editing boxes hold their text. Offsets never fall
    // inside a character, and bytes handed in are valid UTF-8.
    //
    // The content; the view stays valid until the content changes.
    virtual QByteArrayView utf8() const;
    // Replaces the content, as setText does.
    virtual void setUtf8(QByteArrayView text);
    // Positions between code units and utf8() bytes; a code unit inside a
    // surrogate pair gives the byte after the pair.
    virtual qint64 toByte(Pos pos) const;
    virtual Pos toUtf16(qint64 byte) const;
    // Replaces the bytes from `from` to `to` as setSelText replaces a
    // selection: one change, the caret after the new bytes, Change raised.
    virtual void replaceUtf8(qint64 from, qint64 to, QByteArrayView with);

    // A change outside the text that goes with an edit: one undo takes both
    // back, one redo makes both again. Undo runs `undone` once the text is as
    // it was before the edit, redo runs `redone` before the edit is made
    // again; neither may edit the text.
    struct JoinedChange {
        std::function<void()> undone;
        std::function<void()> redone;
    };
    // Replaces the bytes as replaceUtf8 does, with `change` in the same undo
    // step. A box that keeps no undo history edits and runs neither.
    virtual void replaceUtf8Joined(qint64 from, qint64 to, QByteArrayView with,
                                   JoinedChange change);

    // Numbers on stretches of the text that stay on the same characters
    // while the text around them is edited, shared by the boxes that show
    // one document; offsets in UTF-8 as utf8() counts them. Text inserted
    // inside a mark joins it; text inserted at its edge does not, except
    // where two marks meet, where it may join the one before. A mark whose
    // characters are all deleted is gone, and undo brings no mark back.
    // Replacing the whole content removes every mark. A box without marks
    // (a single-line box) ignores them.
    struct Mark {
        qint64 from = 0;
        qint64 to = 0;
        int value = 0; // above 0
        bool operator==(const Mark&) const = default;
    };
    // Replaces every mark by these, sorted and apart from each other.
    virtual void setMarks(const std::vector<Mark>&) {}
    // The marks in the order of the text.
    virtual std::vector<Mark> marks() const { return {}; }

    // The matches of the search being typed, shown over the text: byte
    // ranges of utf8(), sorted and apart; an empty list takes them away. A
    // box that cannot show them ignores them. Edits leave them where they
    // were, on the same characters.
    struct ByteRange {
        qint64 from = 0;
        qint64 to = 0;
        bool operator==(const ByteRange&) const = default;
    };
    virtual void showFound(const std::vector<ByteRange>&) {}
    // The bytes of the lines the box shows now, where showing matches is
    // worth the work; the whole text where the box cannot tell.
    virtual ByteRange bytesInView() const { return {0, utf8().size()}; }

    // The wrapped and the unwrapped editing box show one document, so that
    // switching between them copies nothing and keeps the undo history.
    //
    // From now on this box shows the document of `other` (and of every box
    // that shares it already): one text and one undo history. Each box keeps
    // its own caret, selection, font and colours, and raises Change only for
    // the edits made through it. This box's former text is gone and its caret
    // is at 0; no Change is raised, as nothing was edited. Returns false and
    // changes nothing when the two boxes cannot share a document (a
    // single-line box, boxes of different kinds); a box that shows the
    // document already stays as it is.
    virtual bool shareDocumentWith(TextBox& other);
    // The user goes on in this box instead of another that shows the same
    // document: the caret goes to 0 with nothing selected and Change is raised
    // once on this box, the steps setText would take, while the text and the
    // undo history stay as they are.
    virtual void takeSharedDocument();

    // The line end of new lines: Enter inserts it, and a paste or a text
    // dropped from elsewhere has its line ends made it. The lines already
    // there keep theirs. CR LF until set.
    LineEnd lineEnd() const { return lineEnd_; }
    virtual void setLineEnd(LineEnd end) { lineEnd_ = end; }

    virtual FontSpec font() const = 0;
    virtual void setFont(const FontSpec& font) = 0;
    virtual Color foreColor() const = 0;
    virtual void setForeColor(Color c) = 0;
    virtual Color backColor() const = 0;
    virtual void setBackColor(Color c) = 0;

    // Lines, counted from 0; a line ends at CR LF, a lone LF or a lone CR.
    virtual Pos lineCount() const;
    // Where a line starts; a line past the last gives the end of the text.
    virtual Pos lineStart(Pos line) const;
    // The line that holds pos.
    virtual Pos lineOf(Pos pos) const;

    // What an editing box draws besides the text. A box that cannot colour or
    // number its lines keeps the settings and draws as before.
    virtual void setSyntax(Syntax syntax, const SyntaxColours& colours);
    virtual Syntax syntax() const { return syntax_; }
    virtual void setLineNumbersShown(bool on) { lineNumbers_ = on; }
    virtual bool lineNumbersShown() const { return lineNumbers_; }
    // A margin beside the text that folds and unfolds the tags and braces of
    // a coloured language; turned off, every line is shown again.
    virtual void setFoldingShown(bool on) { folding_ = on; }
    virtual bool foldingShown() const { return folding_; }

    // How much larger than its font the text and the line numbers are shown,
    // in points (negative: smaller), for the time being: the font stays as
    // it is. The boxes that show one document show it alike.
    static constexpr int SmallestZoom = -10;
    static constexpr int LargestZoom = 20;
    // The line shown at the top of the box, counted from 0; setting it
    // scrolls, clipped to the text, and leaves the caret where it is.
    virtual Pos firstVisibleLine() const { return firstVisibleLine_; }
    virtual void setFirstVisibleLine(Pos line) {
        firstVisibleLine_ = std::clamp<Pos>(line, 0, std::max<Pos>(lineCount() - 1, 0));
    }

    virtual int zoom() const { return zoom_; }
    virtual void setZoom(int points) { zoom_ = std::clamp(points, SmallestZoom, LargestZoom); }

    // Whether the user has selected a column: a stretch of each of several
    // lines at once, which typing, deleting and pasting act on line by line.
    // The selection the other members speak of is then that of one line.
    virtual bool columnSelected() const { return false; }

    // Text that an input method is composing in the box is not content until
    // it is committed. This commits it, the input method's own way where it
    // has one, else as it stands, so that the text, the Change and the undo
    // step are those of the user typing it; after it, no composition is
    // going on. A command that reads or replaces the content runs it first.
    // A box that nothing composes in has nothing to commit.
    //
    // While a composition goes on, the Edit menu's commands and the user's
    // keys act on the text without it, and it goes on at the caret after;
    // ended without a commit, it leaves the text and the undo steps as they
    // were and raises no Change.
    virtual void commitComposition() {}

    // The Edit menu's commands, as the user runs them: each that changes the
    // text raises Change once. canRun says whether the command would act now;
    // a box without them (a single-line box) never can.
    virtual bool canRun(EditCommand) const { return false; }
    virtual void run(EditCommand) {}

    // Convenience setters over font(), in the control's own terms.
    void setFontName(const QString& v) {
        auto f = font();
        f.name = v;
        setFont(f);
    }
    void setFontSize(double v) {
        auto f = font();
        f.size = v;
        setFont(f);
    }
    void setFontBold(bool v) {
        auto f = font();
        f.bold = v;
        setFont(f);
    }
    void setFontItalic(bool v) {
        auto f = font();
        f.italic = v;
        setFont(f);
    }
    void setFontStrikethru(bool v) {
        auto f = font();
        f.strikethru = v;
        setFont(f);
    }
    void setFontUnderline(bool v) {
        auto f = font();
        f.underline = v;
        setFont(f);
    }

    // Events.
    std::function<void()> onChange;
    // Raised for each typed character before it goes in; the handler may set
    // the code to 0 to swallow the key.
    std::function<void(int& keyAscii)> onKeyPress;
    // Local files dropped on the box, in the order of the drop.
    std::function<void(const QStringList& files)> onFilesDropped;
    // Other lines came into view: the box scrolled up or down, or was
    // resized or zoomed. What is shown of the lines in view (bytesInView)
    // is made anew then.
    std::function<void()> onViewMoved;

private:
    mutable QByteArray utf8Copy_;
    LineEnd lineEnd_ = LineEnd::CrLf;
    Syntax syntax_ = Syntax::None;
    bool lineNumbers_ = false;
    bool folding_ = false;
    int zoom_ = 0;
    Pos firstVisibleLine_ = 0;
};

} // namespace rilo
