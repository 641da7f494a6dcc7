// Printing for real: through the print dialog to a PDF file, read back with
// poppler's pdftotext and pdffonts.
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtToolkit.h"
#include "support/QtEditorDriver.h"
#include "ui/EditorWindow.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using Ui = test::QtEditorDriver;

// 15 millimetres in points (72 points and 25.4 millimetres to the inch), about 42.5. The layout
// checks expect this margin at each edge of the page.
constexpr double MarginPt = 15 / 25.4 * 72;

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A failed start or a timeout also makes waitForFinished return false. A failure comes back as
    // text in angle brackets with the tool's error output, so a comparison fails and shows the
    // reason, and readLayout finds no pages in it.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Word {
    // page is 1 for the first page, because each word takes the page count as it stands after its
    // page's tag.
    int page;
    double xMin, yMin, xMax, yMax;
    QString text;
};

struct Layout {
    // The page size comes from the last page tag read, and pages counts the tags.
    double pageWidth = 0, pageHeight = 0;
    int pages = 0;
    std::vector<Word> words;
};

// Every word with its box, in points from the page's top left corner.
Layout readLayout(const QString& pdf) {
    Layout out;
    // -bbox makes pdftotext write an HTML listing with a box for each word, and - sends it to
    // standard output. Lines are parsed one by one, so a tag is only found when it sits on a line
    // of its own.
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // static, so each pattern is compiled once across all calls.
    static const QRegularExpression page(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (const auto m = page.match(line); m.hasMatch()) {
            out.pageWidth = m.captured(1).toDouble();
            out.pageHeight = m.captured(2).toDouble();
            ++out.pages;
        } else if (const auto w = word.match(line); w.hasMatch()) {
            out.words.push_back({out.pages, w.captured(1).toDouble(), w.captured(2).toDouble(),
                                 w.captured(3).toDouble(), w.captured(4).toDouble(),
                                 w.captured(5)});
        }
    }
    return out;
}

// Accepts (or rejects) the print dialog once it is up, after `choose` has
// set its controls as a user would.
void answerPrintDialog(bool accept, std::function<void(QPrintDialog&)> choose = {}) {
    // The print dialog's exec blocks the menu action, so the answer is armed on a timer
    // beforehand. Each 50 ms tick re-arms the same call until a QPrintDialog is the active modal
    // widget. accept and choose are copied into the lambda so they outlive this call.
    QTimer::singleShot(50, [accept, choose] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return answerPrintDialog(accept, choose);
        if (choose)
            choose(*dialog);
        // Accepting prints to the device's output file; rejecting cancels the print.
        accept ? dialog->accept() : dialog->reject();
    });
}

template <class W> W& control(QPrintDialog& dialog, const char* name) {
    // Looks the control up by object name and throws instead of returning null, so callers can
    // bind a reference.
    W* w = dialog.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        throw std::runtime_error(std::string("no control ") + name);
    return *w;
}

// The choice sits among the dialog's options, which start folded away.
bool selectionOffered(QPrintDialog& dialog) {
    auto& choice = control<QRadioButton>(dialog, "printSelection");
    // isVisibleTo the parent, not isVisible: while the options are folded the button is off
    // screen, yet it counts as offered if it would show along with its parent.
    return choice.isVisibleTo(choice.parentWidget()) && choice.isEnabled();
}

QString pageText(const QString& pdf, int page) {
    const QString n = QString::number(page);
    // -f and -l set to the same number extract that page alone. simplified turns every run of
    // spaces and line breaks into one space, so a page reads back as, for example, alpha bravo
    // charlie.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")})
        .simplified();
}

class PrintPdfTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    qt::QtToolkit tk;
    // A dynamic_cast to a reference throws std::bad_cast if the toolkit's printer is of another
    // type.
    qt::QtPrinter& printer() { return dynamic_cast<qt::QtPrinter&>(tk.printer()); }
    QString pdf(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    // The indent of column 6, in points.
    double indentPt(const QFont& f) {
        // Column 6 lies five average character widths from column 1. The width is in device
        // pixels, and multiplying by 72 over the resolution gives points: at 1200 dpi, 100 pixels
        // are 6 points.
        return 5 * QFontMetricsF(f, &printer().device()).averageCharWidth() * 72 /
               printer().device().resolution();
    }
};

TEST_F(PrintPdfTest, ThreePageDocumentPrintsEveryLineInOrderIndentedInTheBoxFont) {
    EditorWindow form(tk, Startup{});
    form.load();
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("行%1 line%1 <p>text</p>").arg(i, 3, 10, QLatin1Char('0'));
    form.documents().current().box().setText(lines.join(QStringLiteral("\r\n")));
    form.documents().current().box().setFont(
        {QStringLiteral("DejaVu Sans"), 12, true, false, false, true});
    const QString file = pdf("doc.pdf");
    // Setting the output file on the device sends whatever the dialog prints into this PDF.
    printer().device().setOutputFileName(file);

    answerPrintDialog(true);
    Ui::choose(QStringLiteral("printItem"));

    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so three or more of them mean at least three
    // pages.
    EXPECT_GE(text.count(QLatin1Char('\f')), 3) << "pages";
    qsizetype at = 0;
    for (const QString& line : lines) {
        // Each search starts where the previous line was found, so a line printed out of order is
        // not found.
        at = text.indexOf(line, at);
        ASSERT_GE(at, 0) << line.toStdString() << " missing or out of order";
    }
    // pdffonts lists the fonts in the file, and the bold face of the box font must be among them.
    EXPECT_TRUE(
        run(QStringLiteral("pdffonts"), {file}).contains(QStringLiteral("DejaVuSans-Bold")));

    const Layout layout = readLayout(file);
    EXPECT_EQ(layout.pages, text.count(QLatin1Char('\f')));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(12);
    f.setBold(true);
    for (const Word& w : layout.words) {
        // Each word starting with 行 begins a printed line, so it must sit at the left margin plus
        // the column-6 indent, within one point.
        if (w.text.startsWith(QStringLiteral("行"))) {
            EXPECT_NEAR(w.xMin, MarginPt + indentPt(f), 1.0) << w.text.toStdString();
        }
        // No word's bottom may pass the bottom margin, with one point of slack.
        EXPECT_LE(w.yMax, layout.pageHeight - MarginPt + 1) << "cut off at the foot";
    }
    // The top margin: four empty lines before the first one on the first page.
    const Word& first = layout.words.front();
    EXPECT_EQ(first.text, QStringLiteral("行")); // the fallback font's glyph is a word of its own
    const double lineSpacing =
        QFontMetricsF(f, &printer().device()).lineSpacing() * 72 / printer().device().resolution();
    // The top margin must hold four line spacings before the first word, give or take half a line.
    EXPECT_NEAR(first.yMin - MarginPt, 4 * lineSpacing, lineSpacing / 2);
}

TEST_F(PrintPdfTest, LongLinesWrapAtTheIndentAndLineBreaksInsideALineStartNewOnes) {
    const QString file = pdf("wrap.pdf");
    printer().device().setOutputFileName(file);
    QStringList words;
    for (int i = 1; i <= 90; ++i)
        words << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
    // 200 x characters with no space to break at, so the line has to be cut inside the word.
    const QString unbroken = QString(200, QLatin1Char('x'));
    printer().setFontName(QStringLiteral("DejaVu Sans"));
    printer().setFontSize(10.5);
    // printLine is called directly, with no dialog. Each line moves to column 6 before its text,
    // and endDoc finishes the file so it can be read.
    printer().printLine({PrintItem::toColumn(6), PrintItem::ofText(words.join(QLatin1Char(' ')))});
    printer().printLine({PrintItem::toColumn(6), PrintItem::ofText(QStringLiteral("a\nb"))});
    printer().printLine({PrintItem::toColumn(6), PrintItem::ofText(unbroken)});
    printer().printLine({PrintItem::toColumn(6), PrintItem::ofText(QStringLiteral("t0\tt1"))});
    printer().endDoc();

    const Layout layout = readLayout(file);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(10.5);
    const double indent = MarginPt + indentPt(f);
    QStringList seen;
    QString xs;
    std::set<double> rows;
    for (const Word& w : layout.words) {
        EXPECT_LE(w.xMax, layout.pageWidth - MarginPt + 1) << "cut off at the right";
        if (w.text.startsWith(QLatin1Char('w'))) {
            seen << w.text;
            // insert returns true only for the first word met at a new yMin, so only the word that
            // opens each row must sit at the indent.
            if (rows.insert(w.yMin).second) {
                EXPECT_NEAR(w.xMin, indent, 1.0) << "continuation of " << w.text.toStdString();
            }
        }
        if (w.text == QLatin1String("a") || w.text == QLatin1String("b")) {
            EXPECT_NEAR(w.xMin, indent, 1.0);
        }
        if (w.text.startsWith(QLatin1Char('x'))) {
            // The pieces of the cut word are joined back together; a match with the whole string
            // shows no x was lost or doubled.
            xs += w.text;
            EXPECT_NEAR(w.xMin, indent, 1.0);
        }
    }
    EXPECT_EQ(seen, words);
    // Two or more rows show that the 90 words wrapped.
    EXPECT_GE(rows.size(), 2u);
    EXPECT_EQ(xs, unbroken);
    const auto yOf = [&](const char* t) {
        for (const Word& w : layout.words)
            if (w.text == QLatin1String(t))
                return w.yMin;
        return -1.0;
    };
    // The line break inside the text puts b on a lower row than a; a missing word yields -1, which
    // fails.
    EXPECT_GT(yOf("b"), yOf("a"));
    // A tab goes to the next stop, eight columns on from where the text starts.
    const auto xOf = [&](const char* t) {
        for (const Word& w : layout.words)
            if (w.text == QLatin1String(t))
                return w.xMin;
        return -1.0;
    };
    // indentPt(f) / 5 is one average character width, so with a 6-point width, t1 must stand 48
    // points to the right of the indent.
    EXPECT_NEAR(xOf("t1"), indent + 8 * indentPt(f) / 5, 1.0);
}

TEST_F(PrintPdfTest, CrAndLfLineEndsPrintEveryCharacter) {
    EditorWindow form(tk, Startup{});
    form.load();
    // The line ends are a lone CR, a lone LF, and an LF followed by a CR. simplified collapses
    // blank lines, so the check covers that every character prints, not how many line ends there
    // are.
    form.documents().current().box().setText(
        QStringLiteral("alpha\rbravo\rcharlie\ndelta\n\recho"));
    const QString file = pdf("cr.pdf");
    printer().device().setOutputFileName(file);
    answerPrintDialog(true);
    Ui::choose(QStringLiteral("printItem"));
    EXPECT_EQ(pageText(file, 1), QStringLiteral("alpha bravo charlie delta echo"));
}

class PrintPdfChoiceTest : public PrintPdfTest {
protected:
    // This form holds 200 lines, line001 to line200, joined by lone CRs, which is enough for
    // several pages.
    EditorWindow form{tk, Startup{}};
    void SetUp() override {
        form.load();
        QStringList lines;
        for (int i = 1; i <= 200; ++i)
            lines << QStringLiteral("line%1").arg(i, 3, 10, QLatin1Char('0'));
        form.documents().current().box().setText(lines.join(QLatin1Char('\r')));
    }
    // Points the device at a new file, arms the dialog answer with choose run first, and prints
    // through the menu. The path comes back whether or not anything was written.
    QString print(const char* name, std::function<void(QPrintDialog&)> choose) {
        const QString file = pdf(name);
        printer().device().setOutputFileName(file);
        answerPrintDialog(true, std::move(choose));
        Ui::choose(QStringLiteral("printItem"));
        return file;
    }
};

TEST_F(PrintPdfChoiceTest, ChosenPagesPrintAsTheyLieInTheWholePrintout) {
    const QString all = print("all.pdf", {});
    // The whole printout is the reference the chosen pages are compared with.
    const int pages = readLayout(all).pages;
    ASSERT_GE(pages, 4);

    const QString some = print("pages.pdf", [](QPrintDialog& d) {
        control<QRadioButton>(d, "printRange").click();
        control<QSpinBox>(d, "from").setValue(2);
        control<QSpinBox>(d, "to").setValue(3);
    });
    ASSERT_EQ(readLayout(some).pages, 2);
    // Page 1 of the range must read like page 2 of the whole printout, and page 2 like page 3, so
    // the chosen pages keep their place in the full layout.
    EXPECT_EQ(pageText(some, 1), pageText(all, 2));
    EXPECT_EQ(pageText(some, 2), pageText(all, 3));

    // A range past the end of the document prints nothing.
    const QString none = print("none.pdf", [pages](QPrintDialog& d) {
        control<QRadioButton>(d, "printRange").click();
        control<QSpinBox>(d, "from").setValue(pages + 1);
        control<QSpinBox>(d, "to").setValue(pages + 2);
    });
    // A range that holds no page writes no file at all.
    EXPECT_FALSE(QFile::exists(none));

    // The next print starts from every page again.
    bool allChecked = false;
    const QString again = print("again.pdf", [&](QPrintDialog& d) {
        // This is read inside the dialog, before it is accepted, to show that the choice went back
        // to every page after the previous range.
        allChecked = control<QRadioButton>(d, "printAll").isChecked();
    });
    EXPECT_TRUE(allChecked);
    EXPECT_EQ(readLayout(again).pages, pages);
}

TEST_F(PrintPdfChoiceTest, SelectionIsOfferedWhenThereIsOneAndPrintsAlone) {
    // It starts true so that if the dialog never came up, the value stays true and the check below
    // fails.
    bool offered = true;
    print("nosel.pdf", [&](QPrintDialog& d) { offered = selectionOffered(d); });
    EXPECT_FALSE(offered);

    TextBox& box = form.documents().current().box();
    box.select(box.text().indexOf(QStringLiteral("line010")) + 4, 15); // "010\rline011\rlin"
    const QString file = print("sel.pdf", [&](QPrintDialog& d) {
        offered = selectionOffered(d);
        control<QRadioButton>(d, "printSelection").click();
    });
    EXPECT_TRUE(offered);
    EXPECT_EQ(readLayout(file).pages, 1);
    // The selected CR characters come back as spaces after simplified.
    EXPECT_EQ(pageText(file, 1), QStringLiteral("010 line011 lin"));
}

TEST_F(PrintPdfTest, CancelInThePrintDialogPrintsNothing) {
    EditorWindow form(tk, Startup{});
    form.load();
    form.documents().current().box().setText(QStringLiteral("a"));
    const QString file = pdf("cancelled.pdf");
    printer().device().setOutputFileName(file);
    answerPrintDialog(false);
    Ui::choose(QStringLiteral("printItem"));
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
} // namespace rilo
