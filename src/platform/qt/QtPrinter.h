#pragma once

#include "platform/Control.h"
#include "platform/Printer.h"

#include <QFont>
#include <memory>

class QPainter;
class QPrinter;
class QTextLine;

namespace rilo::qt {

// The printer on QPrinter and QPainter. The print dialog configures device();
// the document is painted on it line by line.
//
// Layout: every printed line is one line spacing of the printer font high,
// starting at the top left corner of the page's printable area (inside the
// page margins, 15 mm unless the user sets others in the print dialog). A
// column n starts (n - 1) average character widths of the font from the left
// edge. A text that does not fit the width goes on on the next printed line
// at the same column, broken at a word boundary where one is near, else at
// any character; a CR or LF inside a text also starts a new printed line
// there. A line that does not fit the rest of the page goes on a new page.
// Pages left out by setPages are laid out all the same, so that the chosen
// ones hold what they would hold in the whole printout; a document none of
// whose pages is chosen prints nothing.
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    // Created on first use, and kept, so that the user's choice of printer,
    // file and margins stays for the next print.
    QPrinter& device();
    // Ends a document that a failure left open, before the next one.
    void finishOpenDocument();

    void setFontName(const QString& name) override { font_.setFamily(name); }
    void setFontBold(bool on) override { font_.setBold(on); }
    void setFontItalic(bool on) override { font_.setItalic(on); }
    void setFontSize(double points) override;
    void setPages(const PageRanges& pages) override { pages_ = pages; }
    void printLine(const PrintLine& items) override;
    void endDoc() override;

private:
    struct Cursor;
    void begin();
    // Makes page_ the current page, on paper when it is chosen.
    void enterPage(int page);
    bool chosen(int page) const;
    bool pastLastChosenPage() const;
    void printText(const QString& text, Cursor& at);
    void printSegment(const QString& text, Cursor& at);
    void drawLine(const QTextLine& line, qreal x, Cursor& at);
    // Moves to the next printed line, at the column of the continuations.
    void nextLine(Cursor& at);
    // Starts a new page unless a line of that height fits below top_.
    void makeRoom(qreal height);
    qreal tabScale() const;

    QFont font_;
    PageRanges pages_;
    std::unique_ptr<QPrinter> printer_;
    // Begun on the first chosen page, so a printout of no page is empty.
    std::unique_ptr<QPainter> painter_;
    bool open_ = false; // a document has begun and not ended
    int page_ = 1;      // that the next line goes on, counted from 1
    qreal top_ = 0;     // of the next printed line, in device pixels
};

} // namespace rilo::qt
