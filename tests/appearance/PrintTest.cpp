// Printing on the model toolkit: what the printer is given.
#include "support/EditorFixture.h"

namespace rilo::test {
namespace {

// The entry that opens every printed document, ahead of its lines.
const QString Margin = QStringLiteral("\r\r\r");

class PrintTest : public EditorFixture {
protected:
    ModelPrinter& printer() { return tk.printer_; }
    void confirmPrintDialog() { dialog().answers.push_back(PrintChoice{}); }
    // Prints the whole of `text` from the active box with the print dialog confirmed, and returns
    // what the printer was given.
    QStringList printText(const QString& text) {
        active().setText(text);
        confirmPrintDialog();
        choose(u"printItem"_qs);
        return printer().lastDocument();
    }
};

// Builds the expected print: the Margin entry, then each line carrying the "{6}" prefix.
QStringList indented(std::initializer_list<const char*> lines) {
    QStringList out{Margin};
    for (const char* l : lines)
        out << QStringLiteral("{6}") + QString::fromUtf8(l);
    return out;
}

TEST_F(PrintTest, EveryLineEndEndsALineAndEveryCharacterIsPrinted) {
    struct Case {
        const char* name;
        QString text;
        QStringList printed;
    };
    // A CR LF pair ends one line, while a lone CR or a lone LF each end one. A line end at the
    // very end adds an empty last line, as in "a\r" giving "a" and "".
    const Case cases[] = {
        {"empty document", QString(), indented({""})},
        {"CR LF between", QStringLiteral("a\r\nb"), indented({"a", "b"})},
        {"CR LF at the end", QStringLiteral("a\r\nb\r\n"), indented({"a", "b", ""})},
        {"CR line ends", QStringLiteral("ab\rcd\ref"), indented({"ab", "cd", "ef"})},
        {"LF line ends", QStringLiteral("ab\ncd\nef"), indented({"ab", "cd", "ef"})},
        {"CR then CR LF", QStringLiteral("x\r\r\ny"), indented({"x", "", "y"})},
        {"LF then CR", QStringLiteral("x\n\ry"), indented({"x", "", "y"})},
        {"mixed", QStringLiteral("a\rb\nc\r\nd"), indented({"a", "b", "c", "d"})},
        {"lone CR at the end", QStringLiteral("a\r"), indented({"a", ""})},
        {"only line breaks", QStringLiteral("\r\n\r\n"), indented({"", "", ""})},
        {"no line break", QStringLiteral("<p>一行</p>"), indented({"<p>一行</p>"})},
        {"pair after CR", QStringLiteral("a\r\U0001F600b"), indented({"a", "\U0001F600b"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printText(c.text), c.printed);
        // Printing must leave the document's text unchanged.
        EXPECT_EQ(active().text(), c.text);
    }
    // Each case prints exactly one document.
    EXPECT_EQ(printer().printed.size(), std::size(cases));
}

TEST_F(PrintTest, PrintDialogChoosesTheSelectionOrThePages) {
    active().setText(QStringLiteral("one\rtwo\rthree\rfour"));
    const auto print = [&](const PrintChoice& choice) {
        dialog().answers.push_back(choice);
        choose(u"printItem"_qs);
        return dialog().shown.back().selectionOffered;
    };

    // No selection: the dialog does not offer it, and every page prints.
    EXPECT_FALSE(print({}));
    EXPECT_EQ(printer().lastDocument(), indented({"one", "two", "three", "four"}));
    EXPECT_EQ(printer().printedPages.back(), PageRanges{});

    // From inside "two" to inside "four", across CR line ends.
    active().select(5, 11);
    // select(5, 11) takes 11 units from index 5 in "one\rtwo\rthree\rfour", from the "w" of "two"
    // through the "fo" of "four".
    EXPECT_TRUE(print({PrintRange::Selection, {}}));
    EXPECT_EQ(printer().lastDocument(), indented({"wo", "three", "fo"}));
    EXPECT_EQ(printer().printedPages.back(), PageRanges{});
    EXPECT_EQ(active().selText(), QStringLiteral("wo\rthree\rfo"));

    const PageRanges pages{{2, 3}, {5, 5}};
    // A page choice still gives the whole text; only the ranges passed to the printer differ.
    EXPECT_TRUE(print({PrintRange::Pages, pages}));
    EXPECT_EQ(printer().lastDocument(), indented({"one", "two", "three", "four"}));
    EXPECT_EQ(printer().printedPages.back(), pages);

    // The next print starts from the whole document again.
    EXPECT_TRUE(print({}));
    EXPECT_EQ(printer().lastDocument(), indented({"one", "two", "three", "four"}));
    EXPECT_EQ(printer().printedPages.back(), PageRanges{});
}

TEST_F(PrintTest, CancelPrintsNothing) {
    active().setText(QStringLiteral("a\r\nb"));
    dialog().answers.push_back(ModelCommonDialog::cancel());
    choose(u"printItem"_qs);
    // Only the print dialog is shown, and the printer gets no lines, pending output or font calls.
    EXPECT_EQ(dialog().kinds(), QStringList{QStringLiteral("printer")});
    EXPECT_TRUE(printer().printed.empty());
    EXPECT_TRUE(printer().pending.empty());
    EXPECT_TRUE(printer().fontCalls.empty());
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(PrintTest, FontComesFromTheActiveBoxWithoutEffects) {
    box(0).setFont({QStringLiteral("Plain"), 9, false, false, false, false});
    choose(u"wrapItem"_qs);
    box(1).setFont({QStringLiteral("DejaVu Sans"), 10.5, true, true, true, true});
    printText(QStringLiteral("x"));
    // Only the name, bold, italic and size reach the printer, and in that order.
    EXPECT_EQ(printer().fontCalls, (QStringList{QStringLiteral("name"), QStringLiteral("bold"),
                                                QStringLiteral("italic"), QStringLiteral("size")}));
    // The font comes from box(1), the active wrap box, with its last two flags, the effects,
    // cleared.
    const FontSpec printed{QStringLiteral("DejaVu Sans"), 10.5, true, true, false, false};
    for (const auto& line : printer().printed.back())
        EXPECT_EQ(line.font, printed);
}

TEST_F(PrintTest, FailingPrinterEndsTheCommandWithoutEndingTheDocument) {
    // Output stops at the failing line: nothing is printed, the two lines already given stay
    // pending, and no message is shown.
    printer().failAtLine = 2;
    const QString text = QStringLiteral("a\r\nb\r\nc");
    printText(text);
    EXPECT_TRUE(printer().printed.empty());
    EXPECT_EQ(printer().pending.size(), 2u);
    EXPECT_EQ(active().text(), text);
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(PrintTest, MenuAndToolbarButtonEightBothPrint) {
    active().setText(QStringLiteral("a"));
    confirmPrintDialog();
    choose(u"printItem"_qs);
    confirmPrintDialog();
    // Each route needs its own queued dialog answer for the print to go ahead.
    ui.clickButton(QStringLiteral("printButton"));
    ASSERT_EQ(printer().printed.size(), 2u);
    EXPECT_EQ(printer().lastDocument(), indented({"a"}));
}

TEST_F(PrintTest, WholeTextIsWalkedWhateverItsLength) {
    QString text;
    for (int i = 0; i < 40000; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    const QStringList printed = printText(text);
    ASSERT_EQ(printed.size(), 40002);
    EXPECT_EQ(printed[40000], QStringLiteral("{6}line 39999"));
    EXPECT_EQ(printed.last(), QStringLiteral("{6}"));
}

} // namespace
} // namespace rilo::test
