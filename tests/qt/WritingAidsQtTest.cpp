// The writing aids on QScintilla: style sheets coloured as CSS, the pair at
// the caret, column selection, zoom and folding.
#include "appearance/SyntaxColouring.h"
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"
#include "support/QtEditorDriver.h"
#include "ui/EditorWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <set>

namespace rilo {
namespace {

using Ui = test::QtEditorDriver;

using B = QsciScintillaBase;

class WritingAidsQtTest : public ::testing::Test {
protected:
    qt::QtToolkit tk;
    QTemporaryDir dir;
    EditorWindow form{tk, Startup{{}, dir.path(), dir.path(), {}, {}}};

    void SetUp() override {
        form.load();
        form.show();
        QCoreApplication::processEvents();
    }
    qt::QtEditBox& box() {
        return dynamic_cast<qt::QtEditBox&>(form.documents().current().boxes().active());
    }
    qt::ScintillaBox& sci() { return *box().w; }
    void open(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        form.openFiles({path});
        ASSERT_EQ(form.documents().current().path(), path);
    }
    Color foreAt(long pos) {
        sci().send(B::SCI_COLOURISE, 0, -1);
        const long style = sci().send(B::SCI_GETSTYLEAT, pos) & 0xFF;
        return Color(sci().send(B::SCI_STYLEGETFORE, style));
    }
    // Scintilla tells of a moved caret as it paints.
    void paint() {
        sci().viewport()->repaint();
        QCoreApplication::processEvents();
    }
    long at(const char* what, long from = 0) {
        return long(QByteArrayView(box().utf8()).indexOf(QByteArrayView(what), from));
    }
    QPoint pointOf(long pos) {
        return {int(sci().send(B::SCI_POINTXFROMPOSITION, 0, pos)) + 1,
                int(sci().send(B::SCI_POINTYFROMPOSITION, 0, pos)) + 2};
    }
};

// The selectors, properties and values of a style element, and those of a
// style attribute, stand apart from each other and from the page's text,
// and stay so as the style sheet is edited.
TEST_F(WritingAidsQtTest, StyleSheetsInAPageAreColouredAsCss) {
    open(QStringLiteral("page.html"),
         "<html>\n<style>\nh1 { color: red; }\n.note { margin: 0 }\n</style>\n"
         "<p style=\"color: blue\">text</p>\n</html>\n");
    const Color text = foreAt(at("text"));
    const Color selector = foreAt(at("h1")), property = foreAt(at("color")),
                value = foreAt(at("red"));
    EXPECT_EQ(std::set<Color>({text, selector, property, value}).size(), 4u);
    EXPECT_EQ(foreAt(at(".note") + 1), selector);
    EXPECT_EQ(foreAt(at("margin")), property);
    EXPECT_EQ(foreAt(at("color", at("<p"))), property);
    EXPECT_EQ(foreAt(at("blue")), value);
    const Color tag = foreAt(at("<p") + 1);
    EXPECT_NE(tag, text);

    // Typed inside the style sheet, and a new element after it.
    box().replaceUtf8(at("h1"), at("h1"), "body, ");
    box().replaceUtf8(at("</html>"), at("</html>"), "<b>x</b>");
    EXPECT_EQ(foreAt(at("body")), selector);
    EXPECT_EQ(foreAt(at("color")), property);
    EXPECT_EQ(foreAt(at("red")), value);
    EXPECT_EQ(foreAt(at("<b>") + 1), tag);
    EXPECT_EQ(foreAt(at("x</b>")), text);

    // A closing tag typed into the style sheet ends it there.
    box().replaceUtf8(at("h1"), at("h1"), "</style>");
    EXPECT_EQ(foreAt(at("h1")), text);
}

TEST_F(WritingAidsQtTest, CssAndJavaScriptFilesAndJavaLiterals) {
    open(QStringLiteral("site.css"), "h1 { color: red; } /* note */");
    const Color text = form.documents().current().boxes().active().foreColor();
    const Color selector = foreAt(0), property = foreAt(5), value = foreAt(12);
    EXPECT_EQ(std::set<Color>({text, selector, property, value}).size(), 4u);
    EXPECT_NE(foreAt(21), text); // the comment

    open(QStringLiteral("app.js"), "var a = 'x'; // note");
    EXPECT_NE(foreAt(0), text);
    EXPECT_NE(foreAt(8), text);
    EXPECT_EQ(foreAt(4), text);

    open(QStringLiteral("A.java"), "x = true; y = false; z = null; w = 1;");
    EXPECT_EQ(foreAt(4), foreAt(25));
    EXPECT_EQ(foreAt(14), foreAt(25));
    EXPECT_NE(foreAt(25), text);
}

// Every colour of a style sheet stands out from the background, dark or
// light, as the colours of the page's tags do.
TEST_F(WritingAidsQtTest, CssColoursKeepTheirContrastOnEveryBackground) {
    open(QStringLiteral("page.html"), "<style>h1 { color: red !important }</style>");
    for (const auto& [fore, back] : std::vector<std::pair<Color, Color>>{{0x000000, 0xFFFFFF},
                                                                         {0xFFFFFF, 0x000000},
                                                                         {0x00FF00, 0x202020},
                                                                         {0x000000, 0x8080FF}}) {
        for (TextBox* b : form.documents().current().boxes().both()) {
            b->setForeColor(fore);
            b->setBackColor(back);
        }
        // Colouring turned off and on again draws in the boxes\' colours now.
        Ui::choose(QStringLiteral("colouringItem"));
        Ui::choose(QStringLiteral("colouringItem"));
        for (const char* token : {"h1", "color", "red", "!important"})
            EXPECT_GE(contrastRatio(foreAt(at(token)), back), MinContrast)
                << token << " on " << std::hex << back;
    }
}

// The bracket at the caret and its partner are marked; a bracket alone is
// marked as such; Ctrl+] goes to the partner.
TEST_F(WritingAidsQtTest, PairAtTheCaretIsMarkedAndGoneTo) {
    open(QStringLiteral("A.java"), "f(a, (b)) {\n}\n<div>x</div> {");
    auto marked = [&](long indicator) {
        std::vector<long> at;
        for (long p = 0; p < sci().send(B::SCI_GETLENGTH); ++p)
            if (sci().send(B::SCI_INDICATORVALUEAT, indicator, p))
                at.push_back(p);
        return at;
    };
    box().setSelStart(1);
    paint();
    EXPECT_EQ(marked(30), (std::vector<long>{1, 8}));
    box().setSelStart(at("<div"));
    paint();
    EXPECT_EQ(marked(30), (std::vector<long>{14, 15, 16, 17, 20, 21, 22, 23, 24}));
    box().setSelStart(long(sci().send(B::SCI_GETLENGTH)));
    paint();
    EXPECT_TRUE(marked(30).empty());
    EXPECT_EQ(marked(29), (std::vector<long>{27}));

    box().setSelStart(1);
    Ui::choose(QStringLiteral("goToPartnerItem"));
    EXPECT_EQ(box().selStart(), 8);
    Ui::choose(QStringLiteral("goToPartnerItem"));
    EXPECT_EQ(box().selStart(), 1);
}

// Alt and the mouse select a column; typing, Backspace and paste then act on
// each of its lines, and copying it gives a line of the column a line.
TEST_F(WritingAidsQtTest, ColumnSelectionActsOnEachLine) {
    form.documents().current().box().setText(QStringLiteral("abc\nabc\nabc\nabc"));
    QWidget* view = sci().viewport();
    QTest::mousePress(view, Qt::LeftButton, Qt::AltModifier, pointOf(1));
    QTest::mouseMove(view, pointOf(10));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::AltModifier, pointOf(10));
    EXPECT_TRUE(box().columnSelected());
    EXPECT_EQ(sci().send(B::SCI_GETSELECTIONS), 3);
    box().run(EditCommand::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b\r\nb\r\nb\r\n"));

    QTest::keyClick(&sci(), Qt::Key_X);
    EXPECT_EQ(box().text(), QStringLiteral("axc\naxc\naxc\nabc"));
    QTest::keyClick(&sci(), Qt::Key_Backspace);
    EXPECT_EQ(box().text(), QStringLiteral("ac\nac\nac\nabc"));
    QApplication::clipboard()->setText(QStringLiteral("--"));
    QTest::keyClick(&sci(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box().text(), QStringLiteral("a--c\na--c\na--c\nabc"));

    // Alt+Shift and the arrows, from the caret.
    QTest::keyClick(&sci(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&sci(), Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(&sci(), Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(box().columnSelected());
    QTest::keyClick(&sci(), Qt::Key_Delete);
    EXPECT_EQ(box().text(), QStringLiteral("--c\n--c\na--c\nabc"));
}

// Ctrl and the wheel, or the menu, zoom both boxes and their line numbers;
// the font stays as it was.
TEST_F(WritingAidsQtTest, ZoomTakesBothBoxesAndTheLineNumbers) {
    Ui::choose(QStringLiteral("lineNumbersItem"));
    form.documents().current().box().setText(QStringLiteral("a\nb"));
    const FontSpec font = box().font();
    const long margin = sci().send(B::SCI_GETMARGINWIDTHN, 0);
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), {}, {0, 120}, Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sci().viewport(), &wheel);
    EXPECT_EQ(box().zoom(), 1);
    EXPECT_EQ(form.documents().current().boxes().inactive().zoom(), 1);
    EXPECT_GT(sci().send(B::SCI_GETMARGINWIDTHN, 0), margin);
    Ui::choose(QStringLiteral("zoomInItem"));
    EXPECT_EQ(box().zoom(), 2);
    Ui::choose(QStringLiteral("zoomOutItem"));
    EXPECT_EQ(form.documents().current().boxes().inactive().zoom(), 1);
    Ui::choose(QStringLiteral("zoomResetItem"));
    EXPECT_EQ(box().zoom(), 0);
    EXPECT_EQ(form.documents().current().boxes().inactive().zoom(), 0);
    EXPECT_EQ(sci().send(B::SCI_GETMARGINWIDTHN, 0), margin);
    EXPECT_EQ(box().font(), font);
}

// The fold margin folds a page's elements; turned off, nothing stays folded.
TEST_F(WritingAidsQtTest, FoldingByItsMargin) {
    open(QStringLiteral("page.html"), "<div>\n<p>a</p>\n</div>\nend");
    EXPECT_EQ(sci().send(B::SCI_GETMARGINWIDTHN, 2), 0);
    Ui::choose(QStringLiteral("foldingItem"));
    EXPECT_TRUE(Ui::checked(QStringLiteral("foldingItem")));
    EXPECT_GT(sci().send(B::SCI_GETMARGINWIDTHN, 2), 0);
    sci().send(B::SCI_COLOURISE, 0, -1);
    EXPECT_TRUE(sci().send(B::SCI_GETFOLDLEVEL, 0) & B::SC_FOLDLEVELHEADERFLAG);
    sci().send(B::SCI_FOLDLINE, 0, B::SC_FOLDACTION_CONTRACT);
    EXPECT_FALSE(sci().send(B::SCI_GETLINEVISIBLE, 1));
    Ui::choose(QStringLiteral("foldingItem"));
    EXPECT_EQ(sci().send(B::SCI_GETMARGINWIDTHN, 2), 0);
    EXPECT_TRUE(sci().send(B::SCI_GETLINEVISIBLE, 1));
}

} // namespace
} // namespace rilo
