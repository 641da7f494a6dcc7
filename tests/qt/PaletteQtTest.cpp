// The palette window and the entry editor on real Qt widgets: focus, tab
// order and closing, which only the real windows can show.
#include "platform/qt/QtToolkit.h"
#include "support/QtEditorDriver.h"
#include "ui/EditorWindow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using Ui = test::QtEditorDriver;

class PaletteQtTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    qt::QtToolkit tk;
    EditorWindow form{tk, Startup{{}, home.path(), home.path(), {}, {}}};

    void SetUp() override {
        form.load();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Ui::window()));
    }
    QMainWindow* palette() { return Ui::shownWindow(QStringLiteral("Rilo HTML")); }
    QMainWindow* editor() { return Ui::shownWindow(QStringLiteral("ツールフォーム変更")); }
    // The palette's buttons in slot order.
    QList<QPushButton*> buttons() { return palette()->findChildren<QPushButton*>(); }
    // The entry editor's boxes, by the names a screen reader says.
    QLineEdit* entryBox(const char* name) {
        for (QLineEdit* box : editor()->findChildren<QLineEdit*>())
            if (box->accessibleName() == QString::fromUtf8(name))
                return box;
        return nullptr;
    }
    QListWidget* slotList() { return editor()->findChild<QListWidget*>(); }
    QPushButton* registerButton() { return editor()->findChild<QPushButton*>(); }
    void registerSlot(int slot, const QString& opening, const QString& closing) {
        Ui::choose(QStringLiteral("editPaletteItem"));
        slotList()->setCurrentRow(slot);
        entryBox("開始タグ")->setText(opening);
        entryBox("閉じタグ")->setText(closing);
        QTest::mouseClick(registerButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_F(PaletteQtTest, PaletteClickPutsTheFocusBackInTheEditingBox) {
    registerSlot(2, QStringLiteral("<b>"), QStringLiteral("</b>"));
    Ui::window().activateWindow(); // the user comes back to the editor
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Ui::window()));
    form.documents().current().box().setText(QStringLiteral("word"));
    form.documents().current().box().setSelLength(4);
    Ui::choose(QStringLiteral("showPaletteItem"));
    QMainWindow* paletteWidget = palette();
    ASSERT_NE(paletteWidget, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(paletteWidget));
    EXPECT_TRUE(paletteWidget->windowFlags() & Qt::Tool);

    QTest::mouseClick(buttons().at(2), Qt::LeftButton);

    EXPECT_EQ(form.documents().current().box().text(), QStringLiteral("<b>word</b>"));
    EXPECT_EQ(form.documents().current().box().selStart(), 3);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Ui::window()));
    EXPECT_TRUE(form.documents().current().box().hasFocus());
    EXPECT_TRUE(paletteWidget->isVisible());
}

TEST_F(PaletteQtTest, TabOrderFollowsTheDesign) {
    Ui::choose(QStringLiteral("showPaletteItem"));
    const QList<QPushButton*> slotButtons = buttons();
    ASSERT_EQ(slotButtons.size(), 12);
    QWidget* w = slotButtons[0];
    for (int i = 1; i < 12; ++i) {
        w = w->nextInFocusChain();
        EXPECT_EQ(w, slotButtons[i]) << i;
    }

    Ui::choose(QStringLiteral("editPaletteItem"));
    ASSERT_NE(editor(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor()));
    QWidget* const order[] = {entryBox("開始タグ"), registerButton(), slotList(),
                              entryBox("ボタンラベル"), entryBox("閉じタグ")};
    EXPECT_EQ(QApplication::focusWidget(), order[0]);
    for (int i = 1; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
}

// The entry editor shows all twelve slots of its list, each row whole, and
// its boxes as high as a line of their text.
TEST_F(PaletteQtTest, EntryEditorShowsTheWholeSlotListAndBoxes) {
    Ui::choose(QStringLiteral("editPaletteItem"));
    ASSERT_NE(editor(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor()));
    QListWidget* list = slotList();
    ASSERT_EQ(list->count(), 12);
    for (int row = 0; row < list->count(); ++row)
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(row))))
            << "row " << row << " of a list " << list->viewport()->height() << " high";
    for (const char* name : {"開始タグ", "閉じタグ", "ボタンラベル"}) {
        QWidget* w = entryBox(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_GE(w->height(), w->sizeHint().height()) << name;
    }
}

TEST_F(PaletteQtTest, ClosedWindowsAreDestroyedOnceBackInTheEventLoop) {
    Ui::choose(QStringLiteral("showPaletteItem"));
    Ui::choose(QStringLiteral("editPaletteItem"));
    QPointer<QMainWindow> paletteWidget = palette();
    QPointer<QMainWindow> editorWidget = editor();
    ASSERT_FALSE(paletteWidget.isNull() || editorWidget.isNull());
    slotList()->setCurrentRow(4);
    entryBox("ボタンラベル")->setText(QStringLiteral("typed"));

    QTest::mouseClick(registerButton(), Qt::LeftButton);
    EXPECT_TRUE(editorWidget.isNull() || !editorWidget->isVisible());
    EXPECT_EQ(buttons().at(4)->text(), QStringLiteral("typed"));
    paletteWidget->close(); // the close box
    EXPECT_EQ(palette(), nullptr);
    QCoreApplication::processEvents();

    EXPECT_TRUE(paletteWidget.isNull());
    EXPECT_TRUE(editorWidget.isNull());
    Ui::choose(QStringLiteral("showPaletteItem")); // a new window, from the store
    EXPECT_EQ(buttons().at(4)->text(), QStringLiteral("typed"));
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
        Ui::choose(QStringLiteral("editPaletteItem"));
        ASSERT_NE(editor(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor()));
        QLineEdit* opening = entryBox("開始タグ");
        ASSERT_EQ(QApplication::focusWidget(), opening);
        opening->clear();
        QTest::keyClicks(opening, QStringLiteral("<b>"));
        for (int i = 0; i < c.leftsFromTheEnd; ++i)
            QTest::keyClick(opening, Qt::Key_Left);
        QTest::keyClick(opening, c.shifted, Qt::ShiftModifier);
        ASSERT_EQ(opening->selectedText(), QStringLiteral("b"));

        QTest::mouseClick(registerButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(editor(), nullptr);

        // Shown again, the slot puts the caret its back-off of 2 from the end.
        Ui::choose(QStringLiteral("editPaletteItem"));
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(entryBox("開始タグ")->text(), QStringLiteral("<b>"));
        EXPECT_EQ(entryBox("開始タグ")->cursorPosition(), 1);
        editor()->close();
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace rilo
