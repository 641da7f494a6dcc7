/*
 * Prints lines of text and column stops onto a high-resolution QPrinter made on first use. It
 * keeps a vertical position top_ and enters a new page when a line would run past the bottom.
 * printLine opens the document, sets indents for column items and passes text on; the text is
 * broken at CR and LF and laid out with QTextLayout to the width left. Pages outside the chosen
 * ranges are laid out and counted but not painted. endDoc throws if the printer refuses the
 * document.
 */
#include "platform/qt/QtPrinter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>

namespace rilo::qt {

namespace {
constexpr qreal MarginMm = 15;
constexpr int TabColumns = 8;
} // namespace

// A plain text layout scales tab stops from the screen's resolution to the
// font's, so a distance in device pixels is given in screen pixels.
qreal QtPrinter::tabScale() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal screenDpi = screen ? screen->logicalDotsPerInchY() : 96;
    // Example: a printer at 1200 dpi and a screen at 96 give 12.5, and printSegment divides the
    // tab distance by it.
    return printer_->logicalDpiY() / screenDpi;
}

// Where the next glyph goes: the current printed line, its column and the
// column that the line's continuations start at.
struct QtPrinter::Cursor {
    qreal x = 0;
    qreal indent = 0;
    qreal lineHeight = 0;
    // Once anything is on the printed line, a taller glyph no longer moves the line to a new page.
    bool drawnOnLine = false;
};

QtPrinter::QtPrinter() { font_.setPointSizeF(10); }

// Ends an open document without throwing; the painter's result is not checked here.
QtPrinter::~QtPrinter() { finishOpenDocument(); }

QPrinter& QtPrinter::device() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageMargins(QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                 QPageLayout::Millimeter);
        printer_->setDocName(QStringLiteral("Rilo HTML"));
    }
    return *printer_;
}

void QtPrinter::finishOpenDocument() {
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    open_ = false;
}

void QtPrinter::setFontSize(double points) {
    if (points > 0)
        font_.setPointSizeF(points);
}

void QtPrinter::begin() {
    if (open_)
        return;
    device();
    open_ = true;
    enterPage(1);
}

// Ranges are inclusive and an empty list means every page: with 2–3 and 7–7, page 3 is chosen and
// page 5 is not.
bool QtPrinter::chosen(int page) const {
    if (pages_.isEmpty())
        return true;
    return std::any_of(pages_.begin(), pages_.end(),
                       [page](const PageRange& r) { return r.from <= page && page <= r.to; });
}

bool QtPrinter::pastLastChosenPage() const {
    if (pages_.isEmpty())
        return false;
    const auto last =
        std::max_element(pages_.begin(), pages_.end(),
                         [](const PageRange& a, const PageRange& b) { return a.to < b.to; });
    // With those ranges page 8 is past the last, so printLine does nothing more.
    return page_ > last->to;
}

void QtPrinter::enterPage(int page) {
    page_ = page;
    top_ = 0;
    // page_ and top_ advance on unchosen pages too, so page numbers follow the full layout.
    if (!chosen(page))
        return;
    // The painter is begun on the first chosen page, which becomes the document's first sheet.
    // Later chosen pages ask for a new sheet.
    if (!painter_) {
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(printer_.get()))
            throw PrinterError("the printer cannot start a document");
        painter_ = std::move(painter);
    } else if (!printer_->newPage()) {
        throw PrinterError("the printer cannot start a new page");
    }
}

void QtPrinter::printLine(const PrintLine& items) {
    begin();
    if (pastLastChosenPage())
        return;
    const QFontMetricsF metrics(font_, printer_.get());
    Cursor at;
    at.lineHeight = metrics.lineSpacing();
    makeRoom(at.lineHeight);
    for (const PrintItem& item : items) {
        if (item.kind == PrintItem::Kind::Column) {
            // Never so far in that less than half the page is left for text.
            const qreal x =
                std::min((item.column - 1) * metrics.averageCharWidth(), printer_->width() / 2.0);
            at.indent = std::max<qreal>(0, x);
            // Text already past the column is not moved back.
            at.x = std::max(at.x, at.indent);
        } else {
            printText(item.text, at);
        }
    }
    top_ += at.lineHeight;
}

void QtPrinter::printText(const QString& text, Cursor& at) {
    static const QRegularExpression breaks(QStringLiteral("[\r\n]"));
    const QStringList segments = text.split(breaks);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0)
            nextLine(at);
        printSegment(segments[i], at);
    }
}

void QtPrinter::printSegment(const QString& text, Cursor& at) {
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(font_, printer_.get());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(TabColumns * metrics.averageCharWidth() / tabScale());
    QTextLayout layout(text, font_, printer_.get());
    layout.setTextOption(option);
    const qreal pageWidth = printer_->width();
    std::vector<qreal> lefts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The first layout line continues after earlier text, and later ones start at the indent.
        // Each is at least one widest glyph wide, so a line near the right edge still holds text.
        const qreal left = lefts.empty() ? at.x : at.indent;
        line.setLineWidth(std::max<qreal>(pageWidth - left, metrics.maxWidth()));
        line.setPosition(QPointF(0, 0));
        lefts.push_back(left);
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        if (i > 0)
            nextLine(at);
        drawLine(layout.lineAt(i), lefts[size_t(i)], at);
    }
}

void QtPrinter::drawLine(const QTextLine& line, qreal x, Cursor& at) {
    // A glyph from a taller fallback font makes its printed line taller.
    if (line.height() > at.lineHeight) {
        at.lineHeight = line.height();
        if (!at.drawnOnLine)
            makeRoom(at.lineHeight);
    }
    if (chosen(page_)) {
        painter_->setFont(font_);
        line.draw(painter_.get(), QPointF(x, top_));
    }
    at.drawnOnLine = true;
    at.x = x + line.naturalTextWidth();
}

void QtPrinter::nextLine(Cursor& at) {
    top_ += at.lineHeight;
    at.lineHeight = QFontMetricsF(font_, printer_.get()).lineSpacing();
    at.drawnOnLine = false;
    at.x = at.indent;
    makeRoom(at.lineHeight);
}

void QtPrinter::makeRoom(qreal height) {
    // At the top of a page no break is made, so a line taller than the page prints instead of
    // turning pages without end. Otherwise, with a page 6000 high, top_ at 5900 and a line of 150,
    // the next page is entered.
    if (top_ <= 0 || top_ + height <= printer_->height())
        return;
    enterPage(page_ + 1);
}

void QtPrinter::endDoc() {
    open_ = false;
    // No painter means no chosen page was entered, so nothing is sent.
    if (!painter_)
        return;
    const bool ended = painter_->end();
    painter_.reset();
    if (!ended)
        throw PrinterError("the printer did not take the document");
}

} // namespace rilo::qt
