// The editor window on the real toolkit: what QScintilla draws for the
// colouring and the line numbers, and what a screen reader finds.
#include "appearance/SyntaxColouring.h"
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWindow.h"
#include "support/QtEditorDriver.h"
#include "ui/EditorWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using Ui = test::QtEditorDriver;

using B = QsciScintillaBase;

class ColouringQtTest : public ::testing::Test {
protected:
    qt::QtToolkit tk;
    EditorWindow form{tk, Startup{}};
    QTemporaryDir dir;

    void SetUp() override {
        form.load();
        form.show();
        QCoreApplication::processEvents();
    }
    qt::QtEditBox& box() {
        return dynamic_cast<qt::QtEditBox&>(form.documents().current().boxes().active());
    }
    void open(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        form.openFiles({path});
        ASSERT_EQ(form.documents().current().path(), path);
    }
    // The colour Scintilla draws the character at byte position pos in.
    Color foreAt(long pos) {
        box().w->send(B::SCI_COLOURISE, 0, -1);
        return Color(box().w->send(B::SCI_STYLEGETFORE, box().w->send(B::SCI_GETSTYLEAT, pos)));
    }
    Color backAt(long pos) {
        return Color(box().w->send(B::SCI_STYLEGETBACK, box().w->send(B::SCI_GETSTYLEAT, pos)));
    }
};

// "<p>plain</p><!-- note -->": a tag at 1, plain text at 3, a comment at 15.
TEST_F(ColouringQtTest, TagAndCommentAreDrawnInOtherColoursThanPlainText) {
    open(QStringLiteral("page.html"), "<p>plain</p><!-- note -->");
    const Color text = form.documents().current().boxes().active().foreColor();
    EXPECT_EQ(foreAt(3), text);
    EXPECT_NE(foreAt(1), text);
    EXPECT_NE(foreAt(15), text);
    EXPECT_NE(foreAt(1), foreAt(15));
    for (long pos : {1L, 3L, 15L})
        EXPECT_EQ(backAt(pos), form.documents().current().boxes().active().backColor());

    // Off: one colour for all.
    Ui::choose(QStringLiteral("colouringItem"));
    EXPECT_EQ(foreAt(1), text);
    EXPECT_EQ(foreAt(15), text);
}

TEST_F(ColouringQtTest, JavaKeywordsAndCommentsAreColouredAndOtherFilesAreNot) {
    open(QStringLiteral("Main.java"), "class A { // note\n}");
    const Color text = form.documents().current().boxes().active().foreColor();
    EXPECT_NE(foreAt(0), text);  // class
    EXPECT_NE(foreAt(12), text); // the comment
    EXPECT_EQ(foreAt(6), text);  // A

    open(QStringLiteral("notes.txt"), "<p>not a page</p>");
    EXPECT_EQ(foreAt(1), text);
}

// A page too large to be coloured is held without a style byte for each of
// its bytes; the next page that is small enough is coloured again, and both
// boxes show the one document, with its line ends, throughout.
TEST_F(ColouringQtTest, ATooLargePageKeepsNoStyleBytesAndTheNextSmallOneIsColoured) {
    auto expectOneDocument = [&](bool styled, LineEnd end) {
        const long document = box().w->send(B::SCI_GETDOCPOINTER);
        for (TextBox* each : form.documents().current().boxes().both()) {
            auto* b = &dynamic_cast<qt::QtEditBox&>(*each);
            EXPECT_EQ(b->w->keepsStyleBytes(), styled);
            EXPECT_EQ(b->w->send(B::SCI_GETDOCPOINTER), document);
            EXPECT_EQ(b->w->send(B::SCI_GETCODEPAGE), long(B::SC_CP_UTF8));
            EXPECT_EQ(b->lineEnd(), end);
        }
    };
    expectOneDocument(true, LineEnd::CrLf);

    const QByteArray line = "<p>\xE6\x97\xA5\xE6\x9C\xAC</p>\n";
    open(QStringLiteral("large.html"), line.repeated((13 << 20) / line.size()));
    expectOneDocument(false, LineEnd::Lf);
    EXPECT_EQ(box().syntax(), Syntax::None);
    EXPECT_EQ(box().textRange(3, 2), QStringLiteral("日本"));

    open(QStringLiteral("page.html"), "<p>plain</p><!-- note -->\r\n");
    expectOneDocument(true, LineEnd::CrLf);
    EXPECT_NE(foreAt(1), form.documents().current().boxes().active().foreColor());
    EXPECT_NE(foreAt(15), foreAt(1));
}

// On a dark background every style is drawn on it, readable, in the user's
// font; the wrapped box draws the same.
TEST_F(ColouringQtTest, ColoursFollowADarkBackgroundAndTheFont) {
    for (TextBox* b : form.documents().current().boxes().both()) {
        b->setForeColor(0xE0E0E0);
        b->setBackColor(0x202020);
        b->setFontSize(15);
    }
    open(QStringLiteral("page.html"), "<p class=\"x\">a &amp; b</p><!-- c -->");
    // Colouring turned off and on again draws in the boxes\' colours now.
    Ui::choose(QStringLiteral("colouringItem"));
    Ui::choose(QStringLiteral("colouringItem"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        for (long pos = 0; pos < 37; ++pos) {
            const long style = box().w->send(B::SCI_GETSTYLEAT, pos);
            EXPECT_EQ(backAt(pos), 0x202020u) << pos;
            EXPECT_GE(contrastRatio(foreAt(pos), 0x202020), MinContrast) << pos;
            EXPECT_EQ(box().w->send(B::SCI_STYLEGETSIZE, style), 15) << pos;
        }
        Ui::choose(QStringLiteral("wrapItem"));
    }
}

TEST_F(ColouringQtTest, LineNumberMarginGrowsWithTheNumberOfLines) {
    EXPECT_EQ(box().w->send(B::SCI_GETMARGINWIDTHN, 0), 0);
    Ui::choose(QStringLiteral("lineNumbersItem"));
    form.documents().current().boxes().active().setText(QStringLiteral("a\r\nb"));
    const long narrow = box().w->send(B::SCI_GETMARGINWIDTHN, 0);
    EXPECT_GT(narrow, 0);
    form.documents().current().boxes().active().setText(QString(2000, QLatin1Char('\n')));
    EXPECT_GT(box().w->send(B::SCI_GETMARGINWIDTHN, 0), narrow);
    Ui::choose(QStringLiteral("lineNumbersItem"));
    EXPECT_EQ(box().w->send(B::SCI_GETMARGINWIDTHN, 0), 0);
}

// Every button, check box, text box and list that a screen reader reaches in
// the editor window, the palette and its entry editor, the search dialog and
// the go-to-line dialog has a name to say.
void collectUnnamed(QAccessibleInterface* node, QStringList& unnamed, int& controls,
                    int depth = 0) {
    if (!node || depth > 30 || node->state().invisible)
        return;
    const QAccessible::Role role = node->role();
    const bool control = role == QAccessible::Button || role == QAccessible::CheckBox ||
                         role == QAccessible::RadioButton || role == QAccessible::EditableText ||
                         role == QAccessible::ButtonMenu || role == QAccessible::ButtonDropDown ||
                         role == QAccessible::List;
    controls += control ? 1 : 0;
    if (control && node->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject* o = node->object();
        unnamed << QStringLiteral("%1 (%2)").arg(o ? o->objectName() : QString(),
                                                 o ? o->metaObject()->className() : "");
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), unnamed, controls, depth + 1);
}

TEST_F(ColouringQtTest, NoButtonOrTextBoxIsLeftWithoutAName) {
    Ui::choose(QStringLiteral("showPaletteItem"));
    Ui::choose(QStringLiteral("findItem"));
    Ui::choose(QStringLiteral("goToLineItem"));
    Ui::choose(QStringLiteral("editPaletteItem"));
    QCoreApplication::processEvents();
    QStringList unnamed;
    int windows = 0, editBoxes = 0, controls = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        ++windows;
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(top);
        collectUnnamed(root, unnamed, controls);
        editBoxes += int(top->findChildren<qt::ScintillaBox*>().size());
    }
    EXPECT_GE(windows, 5); // the editor, the palette, its entry editor, the two dialogs
    EXPECT_EQ(editBoxes, 2);
    // Six toolbar buttons, the editing box, twelve palette buttons, the find
    // group's box, buttons and check box, and the go-to-line dialog's three.
    EXPECT_GE(controls, 26);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();

    auto* editor = QAccessible::queryAccessibleInterface(
        dynamic_cast<qt::QtEditBox&>(form.documents().current().boxes().plain()).w);
    EXPECT_EQ(editor->text(QAccessible::Name), QStringLiteral("本文"));
}

} // namespace
} // namespace rilo
