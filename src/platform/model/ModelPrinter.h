#pragma once

#include "platform/Control.h"
#include "platform/Printer.h"

#include <QStringList>
#include <vector>

namespace rilo {

// A printer that records what it is given, and fails when a test says so.
class ModelPrinter : public Printer {
public:
    struct Line {
        FontSpec font; // name, size, bold and italic when the line was printed
        PrintLine items;
        // The items as one text: a column as "{n}", a text as it is.
        QString rendered() const {
            QString out;
            for (const PrintItem& item : items)
                out += item.kind == PrintItem::Kind::Column
                           ? QStringLiteral("{%1}").arg(item.column)
                           : item.text;
            return out;
        }
    };

    // The font operations in the order they came: "name", "bold", "italic", "size".
    QStringList fontCalls;
    FontSpec font;
    // Lines of the open document; moved to printed by endDoc.
    std::vector<Line> pending;
    std::vector<std::vector<Line>> printed;
    // The pages asked for by setPages, as they were at each endDoc.
    PageRanges pages;
    std::vector<PageRanges> printedPages;
    // The 0-based number of the printLine call that fails, or -1.
    int failAtLine = -1;

    void setFontName(const QString& name) override {
        set("name", [&] { font.name = name; });
    }
    void setFontBold(bool on) override {
        set("bold", [&] { font.bold = on; });
    }
    void setFontItalic(bool on) override {
        set("italic", [&] { font.italic = on; });
    }
    void setFontSize(double points) override {
        set("size", [&] { font.size = points; });
    }

    void setPages(const PageRanges& chosen) override { pages = chosen; }
    void printLine(const PrintLine& items) override {
        if (failAtLine >= 0 && calls_++ == failAtLine)
            throw PrinterError("paper jam");
        pending.push_back({font, items});
    }
    void endDoc() override {
        printed.push_back(std::move(pending));
        printedPages.push_back(pages);
        pending.clear();
    }

    // The lines of the last printed document, rendered.
    QStringList lastDocument() const {
        QStringList out;
        if (!printed.empty())
            for (const Line& l : printed.back())
                out << l.rendered();
        return out;
    }

private:
    template <class F> void set(const char* what, F apply) {
        fontCalls << QString::fromLatin1(what);
        apply();
    }
    int calls_ = 0;
};

} // namespace rilo
