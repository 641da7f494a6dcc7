#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace rilo {

// Raised by a printer that cannot go on with the document.
class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One piece of a printed line: a text, or a move to a column of the line.
struct PrintItem {
    enum class Kind { Column, Text };
    Kind kind = Kind::Text;
    // Columns count from 1, one average character width of the printer font each.
    int column = 0;
    QString text;

    static PrintItem toColumn(int n) { return {Kind::Column, n, {}}; }
    static PrintItem ofText(const QString& s) { return {Kind::Text, 0, s}; }
    bool operator==(const PrintItem&) const = default;
};

using PrintLine = QList<PrintItem>;

// Pages from `from` to `to`, both included, counted from 1.
struct PageRange {
    int from = 1;
    int to = 1;
    bool operator==(const PageRange&) const = default;
};
// No range: every page.
using PageRanges = QList<PageRange>;

// The printer that the print dialog chose. A document begins with the first
// line printed and is handed to the printer by endDoc(). The font applies to
// the lines printed after it is set.
//
// The printer lays out what it is given: a line wider than the page goes on
// on the next printed line at the same indent, a document longer than a page
// goes on on new pages, a CR or LF inside a line starts a new printed line.
class Printer {
public:
    virtual ~Printer() = default;

    virtual void setFontName(const QString& name) = 0;
    virtual void setFontBold(bool on) = 0;
    virtual void setFontItalic(bool on) = 0;
    // Points; fractional sizes allowed.
    virtual void setFontSize(double points) = 0;

    // The pages of the next document that reach the paper; the others are
    // laid out and left out.
    virtual void setPages(const PageRanges& pages) = 0;

    // Prints the items and ends the line. Throws PrinterError.
    virtual void printLine(const PrintLine& items) = 0;
    // Ends the document and hands it to the printer. Throws PrinterError.
    virtual void endDoc() = 0;
};

} // namespace rilo
