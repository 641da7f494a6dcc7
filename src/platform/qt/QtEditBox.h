#pragma once

#include "platform/TextBox.h"
#include "platform/qt/QtControl.h"
#include "platform/qt/ScintillaBox.h"
#include "text/ByteSearch.h"

#include <Qsci/qscilexer.h>

#include <QByteArrayMatcher>
#include <memory>

namespace rilo::qt {

// An editing box on QScintilla. Scintilla holds the text as UTF-8; positions
// are converted to and from UTF-16 code units in time that does not grow with
// the document, and the whole-text work is done on the UTF-8 bytes.
class QtEditBox : public QtControl<TextBox, ScintillaBox> {
public:
    QtEditBox(QWidget* parent, bool wrap);

    QString text() const override;
    void setText(const QString& text) override;
    Pos length() const override;
    QChar charAt(Pos pos) const override;
    QString textRange(Pos start, Pos count) const override;

    Pos selStart() const override;
    void setSelStart(Pos pos) override;
    Pos selLength() const override;
    void setSelLength(Pos count) override;
    void select(Pos start, Pos count) override;
    QString selText() const override;
    void setSelText(const QString& text) override;

    Pos indexOf(const QString& what, Pos from, Qt::CaseSensitivity cs) const override;
    QByteArrayView utf8() const override;
    void setUtf8(QByteArrayView text) override;
    qint64 toByte(Pos pos) const override { return w->toByte(pos); }
    Pos toUtf16(qint64 byte) const override { return w->toUtf16(long(byte)); }
    void replaceUtf8(qint64 from, qint64 to, QByteArrayView with) override;
    void replaceUtf8Joined(qint64 from, qint64 to, QByteArrayView with,
                           JoinedChange change) override;

    void showFound(const std::vector<ByteRange>& found) override;
    ByteRange bytesInView() const override;
    void setMarks(const std::vector<Mark>& marks) override;
    std::vector<Mark> marks() const override;

    bool shareDocumentWith(TextBox& other) override;
    void takeSharedDocument() override;
    void setVisible(bool on) override;
    void setLineEnd(LineEnd end) override;

    Pos lineCount() const override;
    Pos lineStart(Pos line) const override;
    Pos lineOf(Pos pos) const override;
    void setSyntax(Syntax syntax, const SyntaxColours& colours) override;
    void setLineNumbersShown(bool on) override;
    void setFoldingShown(bool on) override;
    Pos firstVisibleLine() const override;
    void setFirstVisibleLine(Pos line) override;
    int zoom() const override;
    void setZoom(int points) override;
    bool columnSelected() const override;
    void commitComposition() override { w->commitComposition(); }
    bool canRun(EditCommand command) const override;
    void run(EditCommand command) override;

    FontSpec font() const override { return font_; }
    void setFont(const FontSpec& font) override;
    Color foreColor() const override { return fore_; }
    void setForeColor(Color c) override;
    Color backColor() const override { return back_; }
    void setBackColor(Color c) override;

private:
    void applyStyle();
    void applySyntax();
    void fitLineNumbers();
    void applyFolding();
    void markPair();
    void clearPairMarks();
    template <class Append> void replaceContent(long bytes, Append&& append);
    void appendInPieces(QStringView text);

    const bool wrap_;

    FontSpec font_;
    Color fore_ = 0;
    Color back_ = 0xFFFFFF;
    SyntaxColours syntaxColours_;
    std::unique_ptr<QsciLexer> lexer_;
    int lineNumberDigits_ = 0;
    // The marks of the pair at the caret, in bytes, as of an edit count.
    struct PairMark {
        long indicator;
        long from;
        long to;
        bool operator==(const PairMark&) const = default;
    };
    std::vector<PairMark> pairMarks_;
    quint64 pairMarksAt_ = 0;
    // Whether another box that shows the document may have marked a pair.
    bool pairMarksUnknown_ = false;
    qsizetype findBytes(const QString& what, qsizetype from, Qt::CaseSensitivity cs) const;

    // The search text of the last indexOf, in the box's own form.
    mutable QString searched_;
    mutable QByteArrayMatcher searchedBytes_;
    mutable FoldedBytesMatcher searchedFolded_{{}};
    // Whether the text holds characters that fold to ASCII letters, as of
    // the edit count it was looked at.
    mutable AsciiFoldingOutsiders outsiders_;
    mutable quint64 outsidersAt_ = ~quint64(0);
};

} // namespace rilo::qt
