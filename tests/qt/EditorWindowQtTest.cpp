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

// At any size the boxes take the client area's width and lie between the
// toolbar and the status bar, hidden under neither.
TEST_F(EditorWindowQtTest, BoxesFollowTheClientArea) {
    QWidget* client = window()->centralWidget();
    auto* toolbar = window()->findChild<QToolBar*>();
    auto* status = window()->findChild<QStatusBar*>();
    for (const QSize size : {QSize(800, 600), QSize(500, 300), QSize(900, 700)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window()->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(toolbar->y(), 0);
        EXPECT_EQ(status->geometry().bottom(), client->height() - 1);
        for (int i = 0; i < 2; ++i) {
            const QRect r = box(i).w->geometry();
            EXPECT_EQ(r.left(), 0) << i;
            EXPECT_EQ(r.width(), client->width()) << i;
            EXPECT_GT(r.top(), toolbar->geometry().bottom()) << i;
            EXPECT_LT(r.bottom(), status->geometry().top()) << i;
        }
    }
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
