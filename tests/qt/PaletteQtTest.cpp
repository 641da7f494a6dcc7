// The palette window and the entry editor on real Qt widgets: focus, tab
// order and closing, which only the real windows can show.
#include "palette/PaletteStore.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWindow.h"
#include "ui/EditorWindow.h"
#include "ui/PaletteEditor.h"
#include "ui/PaletteWindow.h"

#include <QListWidget>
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
    EditorWindow form{tk, Startup{{}, home.path(), home.path(), {}, {}}};

    void SetUp() override {
        form.load();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(*form.window)));
    }
    static QMainWindow* widgetOf(Window& w) { return dynamic_cast<qt::QtWindow&>(w).widget(); }
    template <class Q, class C> static QWidget* widgetOf(C* control) {
        return dynamic_cast<Q&>(*control).w;
    }
    PaletteWindow& palette() { return *form.paletteWindows.paletteWindow(); }
    PaletteEditor& editor() { return *form.paletteWindows.entryEditor(); }
};

TEST_F(PaletteQtTest, PaletteClickPutsTheFocusBackInTheEditingBox) {
    form.document().box().setText(QStringLiteral("word"));
    form.document().box().setSelLength(4);
    form.palette.entries[2].opening = QStringLiteral("<b>");
    form.palette.entries[2].closing = QStringLiteral("</b>");
    form.onShowPalette();
    QMainWindow* paletteWidget = widgetOf(*palette().window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(paletteWidget));
    EXPECT_TRUE(paletteWidget->windowFlags() & Qt::Tool);

    QTest::mouseClick(widgetOf<qt::QtButton>(palette().buttons[2]), Qt::LeftButton);

    EXPECT_EQ(form.document().box().text(), QStringLiteral("<b>word</b>"));
    EXPECT_EQ(form.document().box().selStart(), 3);
    ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(*form.window)));
    EXPECT_TRUE(form.document().box().hasFocus());
    EXPECT_TRUE(paletteWidget->isVisible());
}

TEST_F(PaletteQtTest, TabOrderFollowsTheDesign) {
    form.onShowPalette();
    QWidget* w = widgetOf<qt::QtButton>(palette().buttons[0]);
    for (int i = 1; i < 12; ++i) {
        w = w->nextInFocusChain();
        EXPECT_EQ(w, widgetOf<qt::QtButton>(palette().buttons[i])) << i;
    }

    form.onEditPalette();
    PaletteEditor& e = editor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(*e.window)));
    QWidget* const order[] = {
        widgetOf<qt::QtLineEdit>(e.openingBox), widgetOf<qt::QtButton>(e.registerButton),
        widgetOf<qt::QtListBox>(e.slotList), widgetOf<qt::QtLineEdit>(e.labelBox),
        widgetOf<qt::QtLineEdit>(e.closingBox)};
    EXPECT_EQ(QApplication::focusWidget(), order[0]);
    for (int i = 1; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
}

// The entry editor shows all twelve slots of its list, each row whole, and
// its boxes as high as a line of their text.
TEST_F(PaletteQtTest, EntryEditorShowsTheWholeSlotListAndBoxes) {
    form.onEditPalette();
    PaletteEditor& e = editor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(*e.window)));
    auto* list = static_cast<QListWidget*>(widgetOf<qt::QtListBox>(e.slotList));
    ASSERT_EQ(list->count(), 12);
    for (int row = 0; row < list->count(); ++row)
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(row))))
            << "row " << row << " of a list " << list->viewport()->height() << " high";
    const std::pair<const char*, TextBox*> boxes[] = {
        {"opening", e.openingBox}, {"closing", e.closingBox}, {"label", e.labelBox}};
    for (const auto& [name, box] : boxes) {
        QWidget* w = widgetOf<qt::QtLineEdit>(box);
        EXPECT_GE(w->height(), w->sizeHint().height()) << name;
    }
}

TEST_F(PaletteQtTest, ClosedWindowsAreDestroyedOnceBackInTheEventLoop) {
    form.onShowPalette();
    form.onEditPalette();
    QPointer<QMainWindow> paletteWidget = widgetOf(*palette().window);
    QPointer<QMainWindow> editorWidget = widgetOf(*editor().window);
    editor().slotList->setListIndex(4);
    editor().labelBox->setText(QStringLiteral("typed"));

    QTest::mouseClick(widgetOf<qt::QtButton>(editor().registerButton), Qt::LeftButton);
    EXPECT_EQ(form.paletteWindows.entryEditor(), nullptr);
    EXPECT_EQ(palette().buttons[4]->caption(), QStringLiteral("typed"));
    paletteWidget->close(); // the close box
    EXPECT_EQ(form.paletteWindows.paletteWindow(), nullptr);
    QCoreApplication::processEvents();

    EXPECT_TRUE(paletteWidget.isNull());
    EXPECT_TRUE(editorWidget.isNull());
    EXPECT_EQ(form.palette.entries[4].label, QStringLiteral("typed"));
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
        form.onEditPalette();
        PaletteEditor& e = editor();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(*e.window)));
        QWidget* opening = widgetOf<qt::QtLineEdit>(e.openingBox);
        ASSERT_EQ(QApplication::focusWidget(), opening);
        e.openingBox->setText(QString());
        QTest::keyClicks(opening, QStringLiteral("<b>"));
        for (int i = 0; i < c.leftsFromTheEnd; ++i)
            QTest::keyClick(opening, Qt::Key_Left);
        QTest::keyClick(opening, c.shifted, Qt::ShiftModifier);
        ASSERT_EQ(e.openingBox->selText(), QStringLiteral("b"));

        QTest::mouseClick(widgetOf<qt::QtButton>(e.registerButton), Qt::LeftButton);

        EXPECT_EQ(form.paletteWindows.entryEditor(), nullptr);
        EXPECT_EQ(form.palette.entries[0].opening, QStringLiteral("<b>"));
        EXPECT_EQ(form.palette.entries[0].caretBackoff, 2);
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace rilo
