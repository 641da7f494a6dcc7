#pragma once

#include "platform/Services.h"
#include "platform/TextBox.h"
#include "platform/model/ModelControl.h"

#include <memory>
#include <vector>

namespace rilo {

// The reference implementation of the text box contract, in memory. Besides
// the contract it offers what a user does to a box, so that tests can type,
// delete, paste and undo.
class ModelTextBox : public ModelControl<TextBox> {
public:
    // Cut, Copy and Paste go through clipboard; without one they do nothing.
    explicit ModelTextBox(ModelFocus* focus = nullptr, Clipboard* clipboard = nullptr);
    ~ModelTextBox() override;
    ModelTextBox(const ModelTextBox&) = delete;
    ModelTextBox& operator=(const ModelTextBox&) = delete;

    QString text() const override { return doc_->text; }
    void setText(const QString& text) override;
    Pos length() const override { return doc_->text.size(); }
    QChar charAt(Pos pos) const override;
    QString textRange(Pos start, Pos count) const override;

    Pos selStart() const override { return selStart_; }
    void setSelStart(Pos pos) override;
    Pos selLength() const override { return selLength_; }
    void setSelLength(Pos count) override;
    QString selText() const override { return doc_->text.mid(selStart_, selLength_); }
    void setSelText(const QString& text) override;
    void replaceUtf8Joined(qint64 from, qint64 to, QByteArrayView with,
                           JoinedChange change) override;

    bool shareDocumentWith(TextBox& other) override;
    void takeSharedDocument() override;

    void showFound(const std::vector<ByteRange>& found) override { found_ = found; }
    const std::vector<ByteRange>& found() const { return found_; }
    // The model shows linesInView lines from the first visible one; none
    // given, it shows the whole text. Scrolling and resizing raise
    // onViewMoved, as a real box does.
    ByteRange bytesInView() const override;
    void setFirstVisibleLine(Pos line) override;
    void setLinesInView(Pos lines);
    void setMarks(const std::vector<Mark>& marks) override;
    std::vector<Mark> marks() const override;

    bool canRun(EditCommand command) const override;
    void run(EditCommand command) override;
    void setSyntax(Syntax syntax, const SyntaxColours& colours) override;
    // The colours the last setSyntax gave.
    SyntaxColours syntaxColours;

    FontSpec font() const override { return font_; }
    void setFont(const FontSpec& font) override { font_ = font; }
    Color foreColor() const override { return fore_; }
    void setForeColor(Color c) override { fore_ = c; }
    Color backColor() const override { return back_; }
    void setBackColor(Color c) override { back_ = c; }

    // What the user does. Each typed character raises KeyPress first; Enter
    // inserts the line end, Backspace deletes, Ctrl+N and other control codes
    // insert nothing. A paste gets the box's line ends.
    void type(const QString& chars);
    void typeKey(int keyAscii);
    void pressDelete();
    void paste(const QString& text);
    void undo();
    void redo();
    void dropFiles(const QStringList& files);

private:
    struct Edit {
        Pos start;
        QString removed;
        QString inserted;
        std::shared_ptr<JoinedChange> joined;
    };
    // The text and its undo history, and the boxes that show them.
    // A mark in code units, as the text is held here.
    struct UnitMark {
        Pos from;
        Pos to;
        int value;
    };
    struct Document {
        QString text;
        std::vector<UnitMark> marks;
        std::vector<Edit> undo;
        std::vector<Edit> redo;
        std::vector<ModelTextBox*> views;
    };
    static void moveMarks(std::vector<UnitMark>& marks, Pos start, Pos removed, Pos inserted);
    void replace(Pos start, Pos count, const QString& with, bool recordUndo);
    void followEdit(Pos start, Pos removed, Pos inserted);
    void leaveDocument();
    void raiseChange();

    std::shared_ptr<Document> doc_;
    Clipboard* clipboard_;
    Pos selStart_ = 0;
    Pos selLength_ = 0;
    FontSpec font_;
    Color fore_ = 0;
    Color back_ = 0xFFFFFF;
    std::vector<ByteRange> found_;
    Pos linesInView_ = 0;
};

} // namespace rilo
