// The palette window and the entry editor on real Qt widgets: focus, tab
// order and closing, which only the real windows can show.
#include "editor/Form1.h"
#include "palette/Form2.h"
#include "palette/Form3.h"
#include "palette/Palette.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWindow.h"

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

class PaletteQtTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    qt::QtToolkit tk;
    Form1 form{tk, Startup{{}, home.path(), home.path(), {}}};

    void SetUp() override {
        form.Form_Load();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(*form.window)));
    }
    static QMainWindow* widgetOf(Window& w) { return dynamic_cast<qt::QtWindow&>(w).widget(); }
    template <class Q, class C> static QWidget* widgetOf(C* control) {
        return dynamic_cast<Q&>(*control).w;
    }
    Form2& palette() { return *form.palette->paletteWindow(); }
    Form3& editor() { return *form.palette->entryEditor(); }
};

TEST_F(PaletteQtTest, PaletteClickPutsTheFocusBackInTheEditingBox) {
    form.activeBox().setText(QStringLiteral("word"));
    form.activeBox().setSelLength(4);
    form.st.btxsa[2] = QStringLiteral("<b>");
    form.st.btxea[2] = QStringLiteral("</b>");
    form.thyo_Click();
    QMainWindow* paletteWidget = widgetOf(*palette().window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(paletteWidget));
    EXPECT_TRUE(paletteWidget->windowFlags() & Qt::Tool);

    QTest::mouseClick(widgetOf<qt::QtButton>(palette().Command1[2]), Qt::LeftButton);

    EXPECT_EQ(form.activeBox().text(), QStringLiteral("<b>word</b>"));
    EXPECT_EQ(form.activeBox().selStart(), 3);
    ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(*form.window)));
    EXPECT_TRUE(form.activeBox().hasFocus());
    EXPECT_TRUE(paletteWidget->isVisible());
}

TEST_F(PaletteQtTest, TabOrderFollowsTheDesign) {
    form.thyo_Click();
    QWidget* w = widgetOf<qt::QtButton>(palette().Command1[0]);
    for (int i = 1; i < 12; ++i) {
        w = w->nextInFocusChain();
        EXPECT_EQ(w, widgetOf<qt::QtButton>(palette().Command1[i])) << i;
    }

    form.tcha_Click();
    Form3& e = editor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(*e.window)));
    QWidget* const order[] = {widgetOf<qt::QtLineEdit>(e.Text1[0]),
                              widgetOf<qt::QtButton>(e.Command1), widgetOf<qt::QtListBox>(e.List1),
                              widgetOf<qt::QtLineEdit>(e.Text2),
                              widgetOf<qt::QtLineEdit>(e.Text1[1])};
    EXPECT_EQ(QApplication::focusWidget(), order[0]);
    for (int i = 1; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
}

TEST_F(PaletteQtTest, ClosedWindowsAreDestroyedOnceBackInTheEventLoop) {
    form.thyo_Click();
    form.tcha_Click();
    QPointer<QMainWindow> paletteWidget = widgetOf(*palette().window);
    QPointer<QMainWindow> editorWidget = widgetOf(*editor().window);
    editor().List1->setListIndex(4);
    editor().Text2->setText(QStringLiteral("typed"));

    QTest::mouseClick(widgetOf<qt::QtButton>(editor().Command1), Qt::LeftButton);
    EXPECT_EQ(form.palette->entryEditor(), nullptr);
    EXPECT_EQ(palette().Command1[4]->caption(), QStringLiteral("typed"));
    paletteWidget->close(); // the close box
    EXPECT_EQ(form.palette->paletteWindow(), nullptr);
    QCoreApplication::processEvents();

    EXPECT_TRUE(paletteWidget.isNull());
    EXPECT_TRUE(editorWidget.isNull());
    EXPECT_EQ(form.st.btba[4], QStringLiteral("typed"));
}

// The back-off stored for a tag counts from the start of what the user
// selected in the opening box, although pressing 登録 takes the focus away
// from the box first.
TEST_F(PaletteQtTest, RegisteringCountsTheBackOffFromTheSelectionStartWhicheverWayItWasMade) {
    const struct {
        const char* name;
        int leftsFromTheEnd; // where the caret goes before Shift
        Qt::Key shifted;
    } cases[] = {
        {"left to right", 2, Qt::Key_Right},
        {"right to left", 1, Qt::Key_Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.tcha_Click();
        Form3& e = editor();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(*e.window)));
        QWidget* opening = widgetOf<qt::QtLineEdit>(e.Text1[0]);
        ASSERT_EQ(QApplication::focusWidget(), opening);
        e.Text1[0]->setText(QString());
        QTest::keyClicks(opening, QStringLiteral("<b>"));
        for (int i = 0; i < c.leftsFromTheEnd; ++i)
            QTest::keyClick(opening, Qt::Key_Left);
        QTest::keyClick(opening, c.shifted, Qt::ShiftModifier);
        ASSERT_EQ(e.Text1[0]->selText(), QStringLiteral("b"));

        QTest::mouseClick(widgetOf<qt::QtButton>(e.Command1), Qt::LeftButton);

        EXPECT_EQ(form.palette->entryEditor(), nullptr);
        EXPECT_EQ(form.st.btxsa[0], QStringLiteral("<b>"));
        EXPECT_EQ(form.st.btpa[0], 2);
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace rilo
