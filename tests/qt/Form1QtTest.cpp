// The editor window on the real Qt toolkit: the pieces that only the real
// widgets can show.
#include "editor/Form1.h"
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWindow.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using B = QsciScintillaBase;

// Each test gets its own toolkit and form. box(i) casts a Text1 entry to the Qt edit box so the
// test can reach its widget w, and window() unwraps the form's window to its QMainWindow.
class Form1QtTest : public ::testing::Test {
protected:
    qt::QtToolkit tk;
    Form1 form{tk, Startup{}};
    qt::QtEditBox& box(int i) { return dynamic_cast<qt::QtEditBox&>(*form.Text1[i]); }
    QMainWindow* window() { return dynamic_cast<qt::QtWindow&>(*form.window).widget(); }

    // Form_Load runs before show, and processEvents then delivers the pending show and layout
    // events before any test checks geometry.
    void SetUp() override {
        form.Form_Load();
        form.show();
        QCoreApplication::processEvents();
    }
};

// actbox starts at 0, and triggering utan makes box 1 active on the second pass. Both passes must
// read the same foreground and background of style 0.
TEST_F(Form1QtTest, ActiveBoxShowsTheDesignColoursWhicheverItIs) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(form.st.actbox, i);
        EXPECT_EQ(box(i).w->send(B::SCI_STYLEGETFORE, 0), 0x0000FF00);
        EXPECT_EQ(box(i).w->send(B::SCI_STYLEGETBACK, 0), 0x00FFFFFF);
        form.utan->trigger();
    }
}

TEST_F(Form1QtTest, MenuBarHoldsTheMenusWithExitOnCtrlE) {
    QStringList titles;
    for (QAction* a : window()->findChild<QMenuBar*>()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("ファイル"), QStringLiteral("機能"),
                                   QStringLiteral("バージョン")}));
    // The exit action is found by its object name, not by its caption.
    auto* exit = window()->findChild<QAction*>(QStringLiteral("exit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
}

TEST_F(Form1QtTest, BoxesFollowTheClientArea) {
    // The resize event must reach the form before scaleWidth and scaleHeight are read, so events
    // are processed first.
    window()->resize(800, 600);
    QCoreApplication::processEvents();
    const Twips w = form.window->scaleWidth();
    const Twips h = form.window->scaleHeight();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(form.Text1[i]->width(), w);
        // Each box spans the client width and the client height less a fixed 628 twips.
        EXPECT_EQ(form.Text1[i]->height(), h - 628);
    }
    // The top offset is given in twips and converted with toPx for comparison with the widget's
    // pixel y.
    EXPECT_EQ(box(0).w->y(), qt::toPx(360));
    auto* status = window()->findChild<QStatusBar*>();
    // The status bar must end on the last pixel row of the central widget, and the toolbar must
    // sit at the top.
    EXPECT_EQ(status->geometry().bottom(), window()->centralWidget()->height() - 1);
    EXPECT_EQ(window()->findChild<QToolBar*>()->y(), 0);
}

// Toggling utan hides box 0 and shows box 1, which must already hold box 0's text; the action then
// reads as checked.
TEST_F(Form1QtTest, WrapToggleShowsTheOtherBoxWithTheText) {
    box(0).setText(QStringLiteral("a long line"));
    form.utan->trigger();
    EXPECT_TRUE(box(0).w->isHidden());
    EXPECT_FALSE(box(1).w->isHidden());
    EXPECT_EQ(box(1).text(), QStringLiteral("a long line"));
    EXPECT_TRUE(form.utan->checked());
}

} // namespace
} // namespace rilo
