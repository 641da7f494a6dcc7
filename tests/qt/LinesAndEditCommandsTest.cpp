// Lines and the Edit menu's commands, on the model box and the real
// QScintilla box alike.
#include "platform/model/ModelServices.h"
#include "platform/model/ModelTextBox.h"
#include "platform/qt/QtEditBox.h"
#include "support/ChangeCounter.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>
#include <gtest/gtest.h>

namespace rilo {
namespace {

// Gives the model box its own in-memory clipboard and no parent, so copy and paste never touch the
// system clipboard.
struct ModelUser {
    ModelClipboard clipboard;
    ModelTextBox box{nullptr, &clipboard};
    QString clipboardText() const { return clipboard.text(); }
    void setClipboardText(const QString& t) { clipboard.setText(t); }
};

// Puts a real QScintilla box in a shown top-level window and uses the application clipboard. The
// box is sized before the window is shown.
struct RealUser {
    QWidget window;
    qt::QtEditBox box{&window, false};
    RealUser() {
        box.setGeometry({0, 0, 6000, 3000});
        window.show();
    }
    QString clipboardText() const { return QApplication::clipboard()->text(); }
    void setClipboardText(const QString& t) { QApplication::clipboard()->setText(t); }
};

// Runs each test once per user type. box binds to the user's box through the TextBox interface,
// and user is declared first so that it exists when box binds.
template <class T> class LinesAndEditCommands : public ::testing::Test {
protected:
    T user;
    TextBox& box = user.box;
};
using Users = ::testing::Types<ModelUser, RealUser>;
TYPED_TEST_SUITE(LinesAndEditCommands, Users);

TYPED_TEST(LinesAndEditCommands, LinesEndAtCrLfLfAndCr) {
    TextBox& b = this->box;
    // Characters beyond ASCII and outside the BMP count in UTF-16 code units.
    b.setText(QStringLiteral("日本\r\n😀x\ny\rz"));
    EXPECT_EQ(b.lineCount(), 4);
    const Pos starts[] = {0, 4, 8, 10};
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(b.lineStart(line), starts[line]) << line;
        EXPECT_EQ(b.lineOf(starts[line]), line) << line;
    }
    // lineStart one past the last line gives the length, and lineOf(length) stays on the last
    // line.
    EXPECT_EQ(b.lineStart(4), b.length());
    EXPECT_EQ(b.lineOf(b.length()), 3);
    b.setText(QString());
    // Empty text still counts as one line, starting at 0.
    EXPECT_EQ(b.lineCount(), 1);
    EXPECT_EQ(b.lineStart(0), 0);
}

TYPED_TEST(LinesAndEditCommands, CommandsActOnlyWhenTheyCanAndRaiseChangeOncePerEdit) {
    TextBox& b = this->box;
    b.setText(QString());
    this->user.setClipboardText(QString());
    // With empty text and an empty clipboard, every command reports that it cannot run.
    for (EditCommand c : {EditCommand::Undo, EditCommand::Redo, EditCommand::Cut, EditCommand::Copy,
                          EditCommand::Paste, EditCommand::SelectAll})
        EXPECT_FALSE(b.canRun(c)) << int(c);

    b.setSelText(QStringLiteral("one two"));
    EXPECT_TRUE(b.canRun(EditCommand::Undo));
    EXPECT_TRUE(b.canRun(EditCommand::SelectAll));
    b.select(0, 4);
    // countChanges counts change notifications during the call. Copy raises none; Cut, Paste, Undo
    // and Redo each raise exactly one.
    EXPECT_EQ(test::countChanges(b, [&] { b.run(EditCommand::Copy); }), 0);
    EXPECT_EQ(this->user.clipboardText(), QStringLiteral("one "));
    EXPECT_EQ(test::countChanges(b, [&] { b.run(EditCommand::Cut); }), 1);
    EXPECT_EQ(b.text(), QStringLiteral("two"));
    // Position 3 is the end of "two", so the paste appends there.
    b.setSelStart(3);
    ASSERT_TRUE(b.canRun(EditCommand::Paste));
    EXPECT_EQ(test::countChanges(b, [&] { b.run(EditCommand::Paste); }), 1);
    EXPECT_EQ(b.text(), QStringLiteral("twoone "));
    EXPECT_EQ(test::countChanges(b, [&] { b.run(EditCommand::Undo); }), 1);
    EXPECT_EQ(b.text(), QStringLiteral("two"));
    EXPECT_TRUE(b.canRun(EditCommand::Redo));
    EXPECT_EQ(test::countChanges(b, [&] { b.run(EditCommand::Redo); }), 1);
    EXPECT_EQ(b.text(), QStringLiteral("twoone "));
    // Redo is unavailable once the only undone edit has been redone.
    EXPECT_FALSE(b.canRun(EditCommand::Redo));
    // SelectAll moves only the selection, so it raises no change.
    EXPECT_EQ(test::countChanges(b, [&] { b.run(EditCommand::SelectAll); }), 0);
    EXPECT_EQ(b.selText(), QStringLiteral("twoone "));
}

} // namespace
} // namespace rilo
