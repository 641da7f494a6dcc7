// The editor window on the real Qt toolkit: the pieces that only the real
// widgets can show.
#include "platform/qt/QtControls.h"
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWindow.h"
#include "support/QtEditorDriver.h"
#include "ui/EditorWindow.h"

#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using Ui = test::QtEditorDriver;

using B = QsciScintillaBase;

class EditorWindowQtTest : public ::testing::Test {
protected:
    qt::QtToolkit tk;
    EditorWindow form{tk, Startup{}};
    qt::QtEditBox& box(int i) {
        return dynamic_cast<qt::QtEditBox&>(*form.documents().current().boxes().both()[i]);
    }
    QMainWindow* window() { return &Ui::window(); }

    void SetUp() override {
        form.load();
        form.show();
        QCoreApplication::processEvents();
    }
};

TEST_F(EditorWindowQtTest, ActiveBoxShowsTheDesignColoursWhicheverItIs) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ((form.documents().wrapOn() ? 1 : 0), i);
        EXPECT_EQ(box(i).w->send(B::SCI_STYLEGETFORE, 0), 0x0000FF00);
        EXPECT_EQ(box(i).w->send(B::SCI_STYLEGETBACK, 0), 0x00FFFFFF);
        Ui::choose(QStringLiteral("wrapItem"));
    }
}

TEST_F(EditorWindowQtTest, MenuBarHoldsTheMenusWithExitOnCtrlE) {
    QStringList titles;
    for (QAction* a : window()->findChild<QMenuBar*>()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("ファイル"), QStringLiteral("編集"),
                                   QStringLiteral("機能"), QStringLiteral("Java"),
                                   QStringLiteral("バージョン")}));
    auto* exit = window()->findChild<QAction*>(QStringLiteral("exitItem"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
}

TEST_F(EditorWindowQtTest, CtrlEExitsFromEveryBox) {
    // The output pane as a program that reads input leaves it.
    QWidget* list = &Ui::named<QListWidget>(QStringLiteral("出力"));
    QWidget* input = &Ui::named<QLineEdit>(QStringLiteral("プログラムへの入力"));
    for (QWidget* w : {list, input}) {
        w->show();
        w->setEnabled(true);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(box(0).w), static_cast<QWidget*>(box(1).w), list, input}) {
        QKeyEvent ctrlE(QEvent::ShortcutOverride, Qt::Key_E, Qt::ControlModifier);
        QCoreApplication::sendEvent(w, &ctrlE);
        EXPECT_FALSE(ctrlE.isAccepted()) << w->metaObject()->className();
    }
    // The keys the input line edits with stay with it.
    QKeyEvent copy(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(input, &copy);
    EXPECT_TRUE(copy.isAccepted());

    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    input->setFocus();
    QTest::keyClick(input, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(window()->isVisible());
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

// Each panel label of the status bar has the room its text needs in its
// font: as wide as the text and as high as a line, and all of it inside the
// status bar.
::testing::AssertionResult panelShowsWholeText(const QStatusBar& bar, const QLabel& label) {
    const QFontMetrics fm = label.fontMetrics();
    const QRect room = label.contentsRect();
    const QRect onBar(label.mapTo(&bar, room.topLeft()), room.size());
    if (room.width() < fm.horizontalAdvance(label.text()) || room.height() < fm.height() ||
        !bar.rect().contains(onBar))
        return ::testing::AssertionFailure()
               << "「" << label.text().toStdString() << "」 needs "
               << fm.horizontalAdvance(label.text()) << "x" << fm.height() << ", has "
               << room.width() << "x" << room.height() << " at " << onBar.x() << "," << onBar.y()
               << " on a bar of " << bar.width() << "x" << bar.height();
    return ::testing::AssertionSuccess();
}

// Lets a change of text or font run through the layouts: each layout
// answers in a round of the event loop and may ask the one around it for
// the next.
void settleLayouts() {
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

// A larger font makes a taller status bar, at any size of the font; the
// boxes then end above it.
TEST_F(EditorWindowQtTest, StatusBarIsAsHighAsItsFont) {
    auto* status = window()->findChild<QStatusBar*>();
    window()->resize(1000, 600); // wide enough for every panel in the larger font
    int lastHeight = 0;
    for (const int points : {8, 20}) {
        SCOPED_TRACE(points);
        QFont font = status->font();
        font.setPointSize(points);
        status->setFont(font);
        settleLayouts();
        for (const QLabel* label : status->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                EXPECT_TRUE(panelShowsWholeText(*status, *label));
            }
        }
        EXPECT_GT(status->height(), lastHeight);
        lastHeight = status->height();
        EXPECT_EQ(status->geometry().bottom(), window()->centralWidget()->height() - 1);
        EXPECT_LT(box(0).w->geometry().bottom(), status->geometry().top());
    }
}

// At the size the window starts with, the format panel shows the longest
// format texts whole.
TEST_F(EditorWindowQtTest, FormatPanelShowsItsWholeTextAtTheStarterSize) {
    auto* status = window()->findChild<QStatusBar*>();
    auto* format = status->findChild<QFrame*>(QStringLiteral("formatPanel"))->findChild<QLabel*>();
    for (const char* text :
         {"UTF-16BE (BOM)  CRLF", "UTF-8 (BOM)  CRLF", "Shift_JIS  CRLF", "ISO-2022-JP  CR"}) {
        format->setText(QString::fromLatin1(text));
        settleLayouts();
        EXPECT_TRUE(panelShowsWholeText(*status, *format));
    }
}

TEST_F(EditorWindowQtTest, WrapToggleShowsTheOtherBoxWithTheText) {
    box(0).setText(QStringLiteral("a long line"));
    Ui::choose(QStringLiteral("wrapItem"));
    EXPECT_TRUE(box(0).w->isHidden());
    EXPECT_FALSE(box(1).w->isHidden());
    EXPECT_EQ(box(1).text(), QStringLiteral("a long line"));
    EXPECT_TRUE(Ui::checked(QStringLiteral("wrapItem")));
}

// Drops on the real editing box, as a file manager or another program makes
// them: the events go where Qt delivers them, to the widget under the point or
// the first of its parents that takes drops.
class EditorWindowDropTest : public EditorWindowQtTest {
protected:
    // Drags the data over the box to a point of its text area and drops it
    // there; tells whether the box took the drop.
    bool drop(const QMimeData& data, QPoint at) {
        QWidget* area = box(0).w->viewport();
        QWidget* target = area;
        while (target && !target->acceptDrops() && !target->isWindow())
            target = target->parentWidget();
        if (target != area && target != box(0).w) {
            ADD_FAILURE() << "the editing box takes no drops";
            return false;
        }
        at = area->mapTo(target, at);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        if (!move.isAccepted())
            return false;
        QDropEvent dropped(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }
    // The point of the text area in the middle of the line of `pos`, at its left edge.
    QPoint pointOf(Pos pos) {
        const long byte = box(0).w->toByte(pos);
        const int x = int(box(0).w->send(B::SCI_POINTXFROMPOSITION, 0, byte));
        const int y = int(box(0).w->send(B::SCI_POINTYFROMPOSITION, 0, byte));
        return {x, y + int(box(0).w->send(B::SCI_TEXTHEIGHT, 0)) / 2};
    }

    QTemporaryDir dir;
};

TEST_F(EditorWindowDropTest, AFileDroppedOnTheBoxIsOpened) {
    const QString path = dir.filePath(QStringLiteral("dropped.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>dropped</p>");
    file.close();
    box(0).setText(QStringLiteral("before"));
    form.documents().current().markSaved();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    EXPECT_TRUE(drop(data, pointOf(3)));

    EXPECT_EQ(form.documents().current().path(), path);
    EXPECT_EQ(box(0).text(), QStringLiteral("<p>dropped</p>"));
    EXPECT_TRUE(window()->windowTitle().startsWith(path));
}

TEST_F(EditorWindowDropTest, TextDroppedOnTheBoxIsInsertedWhereItFalls) {
    box(0).setText(QStringLiteral("abc"));
    form.documents().current().markSaved();

    QMimeData data;
    data.setText(QStringLiteral("<b>x</b>"));
    EXPECT_TRUE(drop(data, pointOf(1)));

    EXPECT_EQ(box(0).text(), QStringLiteral("a<b>x</b>bc"));
    EXPECT_TRUE(form.documents().current().modified()) << "the drop is a change of the document";
    EXPECT_FALSE(form.documents().current().hasPath());

    // A text from elsewhere takes the document's line ends.
    Ui::choose(QStringLiteral("lineEndLfItem"));
    box(0).setText(QStringLiteral("ab"));
    data.setText(QStringLiteral("1\r\n2\r3"));
    EXPECT_TRUE(drop(data, pointOf(1)));
    EXPECT_EQ(box(0).text(), QStringLiteral("a1\n2\n3b"));
}

} // namespace
} // namespace rilo
