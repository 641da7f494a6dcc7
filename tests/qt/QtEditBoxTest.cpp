// What the QScintilla editing box must do beyond the shared contract: look
// and keys of a plain text box.
#include "platform/qt/QtEditBox.h"
#include "platform/qt/EditBoxAccessible.h"
#include "support/ChangeCounter.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using B = QsciScintillaBase;

class QtEditBoxTest : public ::testing::Test {
protected:
    QWidget window;
    qt::QtEditBox box{&window, false};
    void SetUp() override {
        box.setGeometry({0, 0, 6000, 3000});
        window.resize(600, 300);
        window.show();
        box.setFocus();
    }
};

TEST_F(QtEditBoxTest, FontAndColoursReachEveryStyle) {
    box.setFont({QStringLiteral("Monospace"), 10.5, true, true, false, false});
    box.setForeColor(0x0000FF00);
    box.setBackColor(0x00FFFFFF);
    for (int style : {0, int(B::STYLE_DEFAULT)}) {
        EXPECT_EQ(box.w->send(B::SCI_STYLEGETFORE, style), 0x0000FF00) << style;
        EXPECT_EQ(box.w->send(B::SCI_STYLEGETBACK, style), 0x00FFFFFF) << style;
        EXPECT_EQ(box.w->send(B::SCI_STYLEGETSIZEFRACTIONAL, style), 1050) << style;
        // QScintilla keeps the weight negated when it is taken from the font as given.
        EXPECT_GE(std::abs(box.w->send(B::SCI_STYLEGETWEIGHT, style)), 600) << style;
        EXPECT_NE(box.w->send(B::SCI_STYLEGETITALIC, style), 0) << style;
    }
}

// Older settings files name "System", which no machine here has: the text is
// shown in the default family, and the box keeps the name for the settings.
TEST_F(QtEditBoxTest, AFamilyTheMachineLacksIsShownInTheDefaultOne) {
    box.setFont({QStringLiteral("System"), 13.2});
    EXPECT_EQ(box.font().name, QStringLiteral("System"));
    char face[256] = {};
    box.w->send(B::SCI_STYLEGETFONT, B::STYLE_DEFAULT, reinterpret_cast<long>(face));
    EXPECT_STREQ(face, DefaultFontFamily);
}

TEST(QtEditBoxStyle, ColoursSetBeforeTheWindowIsShownStay) {
    QWidget window;
    qt::QtEditBox box(&window, false);
    box.setForeColor(0x0000FF00);
    box.setBackColor(0x00FFFFFF);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(box.w->send(B::SCI_STYLEGETFORE, 0), 0x0000FF00);
    EXPECT_EQ(box.w->send(B::SCI_STYLEGETBACK, 0), 0x00FFFFFF);
}

TEST_F(QtEditBoxTest, CodeEditorKeysDoNothing) {
    box.setText(QStringLiteral("abc\r\ndef"));
    // Duplicate line, cut line, transpose, lower and upper case in a code editor.
    for (Qt::Key k : {Qt::Key_D, Qt::Key_L, Qt::Key_T, Qt::Key_U})
        QTest::keyClick(box.w, k, Qt::ControlModifier);
    QTest::keyClick(box.w, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(box.w, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(box.text(), QStringLiteral("abc\r\ndef"));
}

TEST_F(QtEditBoxTest, MenuShortcutsAreLeftToTheMenu) {
    // Ctrl+- and Ctrl+] are QScintilla's own commands, not this box's.
    for (const Qt::Key key : {Qt::Key_E, Qt::Key_Minus, Qt::Key_BracketRight, Qt::Key_0}) {
        QKeyEvent ctrl(QEvent::ShortcutOverride, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(box.w, &ctrl);
        EXPECT_FALSE(ctrl.isAccepted()) << key;
    }
    QKeyEvent ctrlZ(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(box.w, &ctrlZ);
    EXPECT_TRUE(ctrlZ.isAccepted());
}

TEST_F(QtEditBoxTest, StandardEditingKeysWork) {
    box.setText(QStringLiteral("hello world"));
    QTest::keyClick(box.w, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box.w, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box.selText(), QStringLiteral("world"));
    QTest::keyClick(box.w, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("hello "));
    QTest::keyClick(box.w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box.selLength(), 6);
    QTest::keyClick(box.w, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QString());
}

TEST_F(QtEditBoxTest, CopiedTextReadsBackAsTextAndPastes) {
    const QString text = QStringLiteral("<p>日本語 ｶﾀｶﾅ 𠮟</p>");
    box.setText(text);
    QTest::keyClick(box.w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box.w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")),
              text.toUtf8());
    QTest::keyClick(box.w, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box.w, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), text + text);
}

TEST_F(QtEditBoxTest, EditFromAChangeHandlerDuringTypingIsKept) {
    box.setText(QString());
    box.onChange = [this] {
        if (box.charAt(box.selStart() - 1) == QLatin1Char('<')) {
            box.setSelText(QStringLiteral("/>"));
            box.setSelStart(box.selStart() - 2);
            box.setSelLength(1);
        }
    };
    QTest::keyClicks(box.w, QStringLiteral("<p"));
    EXPECT_EQ(box.text(), QStringLiteral("<p>"));
    EXPECT_EQ(box.selStart(), 2);
}

TEST(QtWrapBox, WrapsAndHasNoHorizontalScrollBar) {
    QWidget window;
    qt::QtEditBox wrap(&window, true);
    EXPECT_EQ(wrap.w->send(B::SCI_GETWRAPMODE), long(B::SC_WRAP_WORD));
    EXPECT_EQ(wrap.w->send(B::SCI_GETHSCROLLBAR), 0);
    qt::QtEditBox plain(&window, false);
    EXPECT_EQ(plain.w->send(B::SCI_GETWRAPMODE), long(B::SC_WRAP_NONE));
    EXPECT_NE(plain.w->send(B::SCI_GETHSCROLLBAR), 0);
}

} // namespace
} // namespace rilo

namespace rilo {
namespace {

TEST_F(QtEditBoxTest, AssistiveTechnologyReadsAndEditsInUtf16Offsets) {
    box.setText(QStringLiteral("日本語 text\r\nsecond line\r\n"));
    const test::ChangeCounter changes(box);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box.w);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(dynamic_cast<qt::EditBoxAccessible*>(a), nullptr);
    QAccessibleTextInterface* t = a->textInterface();
    EXPECT_EQ(t->characterCount(), 23);
    int start = -1, end = -1;
    EXPECT_EQ(t->textAtOffset(15, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("second line\r\n"));
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 23);
    EXPECT_EQ(t->textAtOffset(5, QAccessible::WordBoundary, &start, &end), QStringLiteral("text"));
    t->setCursorPosition(3);
    EXPECT_EQ(box.selStart(), 3);
    a->editableTextInterface()->insertText(3, QStringLiteral("!"));
    QCoreApplication::processEvents();
    EXPECT_EQ(box.text().left(5), QStringLiteral("日本語! "));
    EXPECT_EQ(changes.count(), 1);
}

} // namespace
} // namespace rilo

namespace rilo {
namespace {

TEST(QtWrapBox, CtrlEndReachesTheEndAndShiftKeepsTheAnchor) {
    QWidget window;
    qt::QtEditBox box(&window, true);
    box.setGeometry({0, 0, 3000, 2000});
    window.show();
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("a line of text that is long enough to wrap in a narrow box\r\n");
    box.setText(text);
    box.setSelStart(10);
    QTest::keyClick(box.w, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box.selStart(), 10);
    EXPECT_EQ(box.selLength(), text.size() - 10);
    QTest::keyClick(box.w, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box.w, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box.selStart(), text.size());
    EXPECT_EQ(box.selLength(), 0);
    QCoreApplication::processEvents();
    const long caretLine = box.w->send(B::SCI_LINEFROMPOSITION, box.w->send(B::SCI_GETCURRENTPOS));
    const long shownFrom =
        box.w->send(B::SCI_DOCLINEFROMVISIBLE, box.w->send(B::SCI_GETFIRSTVISIBLELINE));
    EXPECT_GT(shownFrom, caretLine - 50); // scrolled to the end, not left at the top
}

// Positions are converted by counting from the last conversion when it lies
// near, and from the box's counted block starts otherwise; both must agree
// with the text over many moves, near and far, forward and back, and after
// edits by the program and by the input method, as Scintilla reports them.
TEST_F(QtEditBoxTest, PositionsStayRightOverNearAndFarMovesAndEdits) {
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += (i % 7 == 0) ? u"ab\r\n"_qs : u"あい😀x "_qs;
    box.setText(text);
    // Scintilla never puts the caret between CR and LF.
    auto boundary = [&](Pos p) {
        p = std::clamp<Pos>(p, 0, text.size());
        const bool inside =
            p > 0 && p < text.size() &&
            (text[p].isLowSurrogate() || (text[p - 1] == u'\r' && text[p] == u'\n'));
        return inside ? p + 1 : p;
    };
    quint32 seed = 7;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
    Pos p = 0;
    for (int i = 0; i < 3000; ++i) {
        p = boundary(i % 5 == 0 ? Pos(next() % text.size()) : p + Pos(next() % 81) - 40);
        if (i % 250 == 0) {
            box.setSelStart(p);
            box.setSelText(u"é😀"_qs);
            text.insert(p, u"é😀"_qs);
        } else if (i % 250 == 125) {
            box.setSelStart(p);
            QInputMethodEvent typed;
            typed.setCommitString(u"zあ"_qs);
            QApplication::sendEvent(box.w, &typed);
            text.insert(p, u"zあ"_qs);
        }
        ASSERT_EQ(box.length(), text.size()) << i;
        box.setSelStart(p);
        ASSERT_EQ(box.selStart(), p) << i;
        const Pos end = boundary(p + 5);
        box.setSelLength(end - p);
        ASSERT_EQ(box.selText(), text.mid(p, end - p)) << i;
        ASSERT_EQ(box.charAt(p), p < text.size() ? text[p] : QChar()) << i;
    }
    // Inside a surrogate pair a position means the one after the pair.
    const Pos pair = text.indexOf(u"😀"_qs);
    box.setSelStart(pair + 1);
    EXPECT_EQ(box.selStart(), pair + 2);
}

} // namespace
} // namespace rilo
