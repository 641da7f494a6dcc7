// The editor window on the real Qt toolkit: the pieces that only the real
// widgets can show.
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWindow.h"
#include "ui/EditorWindow.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using B = QsciScintillaBase;

class EditorWindowQtTest : public ::testing::Test {
protected:
    qt::QtToolkit tk;
    EditorWindow form{tk, Startup{}};
    qt::QtEditBox& box(int i) { return dynamic_cast<qt::QtEditBox&>(*form.boxes.both()[i]); }
    QMainWindow* window() { return dynamic_cast<qt::QtWindow&>(*form.window).widget(); }

    void SetUp() override {
        form.load();
        form.show();
        QCoreApplication::processEvents();
    }
};

TEST_F(EditorWindowQtTest, ActiveBoxShowsTheDesignColoursWhicheverItIs) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(form.boxes.activeIndex(), i);
        EXPECT_EQ(box(i).w->send(B::SCI_STYLEGETFORE, 0), 0x0000FF00);
        EXPECT_EQ(box(i).w->send(B::SCI_STYLEGETBACK, 0), 0x00FFFFFF);
        form.wrapItem->trigger();
    }
}

TEST_F(EditorWindowQtTest, MenuBarHoldsTheMenusWithExitOnCtrlE) {
    QStringList titles;
    for (QAction* a : window()->findChild<QMenuBar*>()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("ファイル"), QStringLiteral("機能"),
                                   QStringLiteral("バージョン")}));
    auto* exit = window()->findChild<QAction*>(QStringLiteral("exitItem"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
}

TEST_F(EditorWindowQtTest, BoxesFollowTheClientArea) {
    window()->resize(800, 600);
    QCoreApplication::processEvents();
    const Twips w = form.window->scaleWidth();
    const Twips h = form.window->scaleHeight();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(form.boxes.both()[i]->width(), w);
        EXPECT_EQ(form.boxes.both()[i]->height(), h - 628);
    }
    EXPECT_EQ(box(0).w->y(), qt::toPx(360));
    auto* status = window()->findChild<QStatusBar*>();
    EXPECT_EQ(status->geometry().bottom(), window()->centralWidget()->height() - 1);
    EXPECT_EQ(window()->findChild<QToolBar*>()->y(), 0);
}

TEST_F(EditorWindowQtTest, WrapToggleShowsTheOtherBoxWithTheText) {
    box(0).setText(QStringLiteral("a long line"));
    form.wrapItem->trigger();
    EXPECT_TRUE(box(0).w->isHidden());
    EXPECT_FALSE(box(1).w->isHidden());
    EXPECT_EQ(box(1).text(), QStringLiteral("a long line"));
    EXPECT_TRUE(form.wrapItem->checked());
}

} // namespace
} // namespace rilo
