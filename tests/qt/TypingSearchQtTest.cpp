// Tag completion, line-break tags and search on the real QScintilla box and
// the real search dialog: keys typed as the user types them, and undo steps,
// which only the real box can show.
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWindow.h"
#include "search/Search.h"
#include "support/QtEditorDriver.h"
#include "ui/EditorWindow.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using Ui = test::QtEditorDriver;

// Turns UTF-8 literals into QString. The dialogs, boxes and buttons are looked up by their
// Japanese text.
QString u(const char* s) { return QString::fromUtf8(s); }

class TypingSearchQtTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    qt::QtToolkit tk;
    // Declared after `home` and `tk`, which must exist first: the form is given the toolkit and
    // the directory's path.
    EditorWindow form{tk, Startup{{}, home.path(), home.path(), {}, {}}};

    void SetUp() override {
        form.load();
        form.show();
        // Lets the shown window settle before any test sends keys to it.
        QCoreApplication::processEvents();
    }
    TextBox& box() { return form.documents().current().box(); }
    // The reference dynamic_cast throws std::bad_cast if the current document's box is not a
    // QtEditBox.
    QWidget* boxWidget() { return dynamic_cast<qt::QtEditBox&>(box()).w; }
    void start(const QString& text, Pos caret) {
        box().setText(text);
        // The caret is set after the text, because setText puts the caret back at the start.
        box().setSelStart(caret);
    }
    // The text with the caret or the selection drawn in.
    std::string drawn() {
        const QString t = box().text();
        const Pos s = box().selStart(), n = box().selLength();
        // A selection is drawn in brackets and a bare caret as a bar. For example, "cat [cat] cat"
        // means the middle "cat" is selected.
        const QString d = n > 0 ? t.left(s) + u("[") + t.mid(s, n) + u("]") + t.mid(s + n)
                                : t.left(s) + u("|") + t.mid(s);
        return d.toStdString();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(boxWidget(), k, m);
    }
    // Searches, or replaces with a button of the dialog, as the user does.
    void findFromTheDialog(const QString& text) {
        Ui::choose(QStringLiteral("findItem"));
        QLineEdit* box = Ui::shownBox(Ui::shownWindow(u("検索")), u("検索語句"));
        ASSERT_NE(box, nullptr);
        // Any text already in the search box is selected first, so the typed text replaces it.
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void replaceFromTheDialog(const QString& text, const QString& by, const QString& button) {
        Ui::choose(QStringLiteral("replaceItem"));
        QMainWindow* d = Ui::shownWindow(u("置換"));
        ASSERT_NE(d, nullptr);
        // Both boxes are filled directly rather than typed into. Only the button is pressed as the
        // user would.
        Ui::shownBox(d, u("検索語句"))->setText(text);
        Ui::shownBox(d, u("置換語句"))->setText(by);
        QTest::mouseClick(Ui::shownButton(d, button), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_F(TypingSearchQtTest, CompletionWhileTyping) {
    Ui::choose(QStringLiteral("tagCompletionItem"));
    const struct {
        const char* keys;
        Qt::Key then;
        const char* after;
    } cases[] = {
        {"<", Qt::Key_unknown, "<[/]>"},     {"<p", Qt::Key_unknown, "<p|>"},
        {"</td", Qt::Key_unknown, "</td|>"}, {"<!", Qt::Key_unknown, "<!--|"},
        {"<", Qt::Key_Backspace, "<|>"},     {"<", Qt::Key_Delete, "<[/]>>"},
    };
    for (const auto& c : cases) {
        start({}, 0);
        QTest::keyClicks(boxWidget(), u(c.keys));
        if (c.then != Qt::Key_unknown)
            key(c.then);
        EXPECT_EQ(drawn(), c.after) << c.keys;
    }
}

TEST_F(TypingSearchQtTest, CtrlNStepsThroughMatches) {
    start(u("cat cat cat"), 0);
    findFromTheDialog(u("cat"));
    EXPECT_EQ(drawn(), "cat [cat] cat");
    key(Qt::Key_N, Qt::ControlModifier);
    // Each Ctrl+N selects the next match. At the last match it stays where it is.
    EXPECT_EQ(drawn(), "cat cat [cat]");
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(drawn(), "cat cat [cat]");
}

TEST_F(TypingSearchQtTest, StepWiseReplaceWithCtrlN) {
    start(u("x cat cat"), 0);
    // After the dialog's button, each Ctrl+N replaces the current match and selects the next.
    // After the last one, the caret is left after the final "dog".
    replaceFromTheDialog(u("cat"), u("dog"), u("開始"));
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(drawn(), "x dog [cat]");
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(drawn(), "x dog dog|");
}

// Both commands change the whole text in one step that one undo takes back.
TEST_F(TypingSearchQtTest, LineBreakTagsAndReplaceAllAreOneUndoStep) {
    const QString before = u("abc\r\n<p>\r\n\r\nde\r\n");
    start(before, 0);
    Ui::choose(QStringLiteral("lineBreakTagsItem"));
    // Each line break gains "<br>" before it, except the one ending the "<p>" line.
    EXPECT_EQ(drawn(), "abc<br>\r\n<p>\r\n<br>\r\nde<br>\r\n|");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box().text(), before);

    start(u("a cat, a cat, a cat"), 0);
    replaceFromTheDialog(u("cat"), u("dog"), u("すべて置換"));
    EXPECT_EQ(drawn(), "a dog, a dog, a dog|");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box().text(), u("a cat, a cat, a cat"));
}

TEST_F(TypingSearchQtTest, FindFromTheDialogWithEnter) {
    start(u("a cat cat"), 0);
    box().setSelLength(1);
    Ui::choose(QStringLiteral("findItem"));
    QMainWindow* window = Ui::shownWindow(u("検索"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The find dialog is a Tool window that takes the focus into its search box. Its hidden
    // replacement box is out of Tab's reach.
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    QWidget* search = Ui::shownBox(window, u("検索語句"));
    ASSERT_NE(search, nullptr);
    QWidget* replacement = nullptr;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (box->accessibleName() == u("置換語句"))
            replacement = box;
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(search->hasFocus());
    EXPECT_FALSE(replacement->isVisible()) << "the covered Replace group is out of Tab's reach";

    QTest::keyClicks(search, u("cat")); // replaces the selected "a"
    // Watches the window: Enter hides it at once, and once events are processed it is deleted and
    // the pointer goes null.
    QPointer<QWidget> gone(window);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(drawn(), "a [cat] cat");
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(TypingSearchQtTest, ReplaceAllFromTheDialog) {
    start(u("x cat cat"), 0);
    Ui::choose(QStringLiteral("replaceItem"));
    QPointer<QMainWindow> window = Ui::shownWindow(u("置換"));
    ASSERT_FALSE(window.isNull());
    QTest::keyClicks(Ui::shownBox(window, u("検索語句")), u("cat"));
    QTest::keyClicks(Ui::shownBox(window, u("置換語句")), u("dog"));
    // click() presses the button without a mouse event. After "すべて置換" the caret ends after the
    // last replacement, and processing events deletes the dialog.
    Ui::shownButton(window, u("すべて置換"))->click();
    EXPECT_EQ(drawn(), "x dog dog|");
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isNull()) << "the dialog goes once it has done its command";
}

} // namespace
} // namespace rilo
