// Text that an input method is composing, on the real editing box and in the
// real editor window: it is shown where it is typed, but it is not the
// document's content until it is committed. The input method is played by
// the events it sends: a composition (preedit), a commit, and an empty event
// that ends a composition without a commit (Escape, or the input method
// dropping its text).
#include "platform/model/ModelPrinter.h"
#include "platform/model/ModelProcesses.h"
#include "platform/model/ModelPrograms.h"
#include "platform/model/ModelServices.h"
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWindow.h"
#include "support/ChangeCounter.h"
#include "support/QtEditorDriver.h"
#include "ui/EditorWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using Ui = test::QtEditorDriver;

using B = QsciScintillaBase;

void compose(QWidget* box, const QString& text) {
    const QList<QInputMethodEvent::Attribute> caretAtEnd{
        {QInputMethodEvent::Cursor, int(text.size()), 1}};
    QInputMethodEvent event(text, caretAtEnd);
    QApplication::sendEvent(box, &event);
}

void commit(QWidget* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

void endWithoutCommit(QWidget* box) {
    QInputMethodEvent event;
    QApplication::sendEvent(box, &event);
}

class CompositionBoxTest : public ::testing::Test {
protected:
    QWidget window;
    qt::QtEditBox box{&window, false};
    qt::ScintillaBox* w = box.w;

    void SetUp() override {
        box.setGeometry({0, 0, 6000, 3000});
        window.resize(600, 300);
        window.show();
        box.setFocus();
        box.setText(QStringLiteral("abc"));
        box.setSelStart(3);
        commit(w, QStringLiteral("d")); // one undo step of the user's
    }
    bool canUndo() const { return w->send(B::SCI_CANUNDO) != 0; }
    void undo() { box.run(EditCommand::Undo); }
};

TEST_F(CompositionBoxTest, EndedWithoutACommitItLeavesTextChangesAndUndoAsTheyWere) {
    test::ChangeCounter changes(box);
    compose(w, QStringLiteral("か"));
    compose(w, QStringLiteral("かな"));
    EXPECT_EQ(box.text(), QStringLiteral("abcdかな")) << "shown where it is typed";
    EXPECT_TRUE(w->composing());
    endWithoutCommit(w);
    EXPECT_FALSE(w->composing());
    EXPECT_EQ(box.text(), QStringLiteral("abcd"));
    EXPECT_EQ(changes.count(), 0);
    undo();
    EXPECT_EQ(box.text(), QStringLiteral("abc")) << "the typed d was the last undo step";
    EXPECT_FALSE(canUndo());
}

TEST_F(CompositionBoxTest, ACommitIsOneEditOfTheUser) {
    test::ChangeCounter changes(box);
    compose(w, QStringLiteral("かな"));
    commit(w, QStringLiteral("仮名"));
    EXPECT_EQ(box.text(), QStringLiteral("abcd仮名"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(w->composing());
    undo();
    EXPECT_EQ(box.text(), QStringLiteral("abc")) << "typing in a row is one undo step";
}

// As in QPlainTextEdit: the composition takes the selection's place, and the
// selection stays deleted when the composition ends without a commit.
TEST_F(CompositionBoxTest, ACompositionBegunOverASelectionReplacesIt) {
    box.select(1, 2);
    test::ChangeCounter changes(box);
    compose(w, QStringLiteral("か"));
    EXPECT_EQ(box.text(), QStringLiteral("aかd"));
    EXPECT_EQ(changes.count(), 1) << "the deletion is an edit";
    endWithoutCommit(w);
    EXPECT_EQ(box.text(), QStringLiteral("ad"));
    EXPECT_EQ(changes.count(), 1);
}

// The Edit menu's commands and their keys act on the text without the
// composition, which goes on at the caret, as in QPlainTextEdit.
TEST_F(CompositionBoxTest, PasteAndUndoWhileComposingLeaveTheCompositionGoingOn) {
    QApplication::clipboard()->setText(QStringLiteral("X"));
    // Undone twice at the end: the commit, then the paste; an undone edit
    // is not there to undo again.
    const struct {
        const char* name;
        std::function<void()> act;
        QString during, after, undone;
    } cases[] = {
        {"Paste", [&] { box.run(EditCommand::Paste); }, "abcdXかな", "abcdX仮名", "abcd"},
        {"Ctrl+V", [&] { QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier); }, "abcdXかな",
         "abcdX仮名", "abcd"},
        {"Undo", [&] { box.run(EditCommand::Undo); }, "abcかな", "abc仮名", "abc"},
        {"Ctrl+Z", [&] { QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); }, "abcかな",
         "abc仮名", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        compose(w, QStringLiteral("か"));
        test::ChangeCounter changes(box);
        c.act();
        EXPECT_EQ(changes.count(), 1);
        EXPECT_TRUE(w->composing());
        compose(w, QStringLiteral("かな"));
        EXPECT_EQ(box.text(), c.during) << "the composition is shown at the caret";
        commit(w, QStringLiteral("仮名"));
        EXPECT_EQ(box.text(), c.after);
        EXPECT_EQ(changes.count(), 2);
        undo();
        undo();
        EXPECT_EQ(box.text(), c.undone);
    }
}

TEST_F(CompositionBoxTest, AClickCommitsTheCompositionWhereItWas) {
    compose(w, QStringLiteral("かな"));
    test::ChangeCounter changes(box);
    const int x = int(w->send(B::SCI_POINTXFROMPOSITION, 0, 1));
    const int y = int(w->send(B::SCI_POINTYFROMPOSITION, 0, 1) + w->send(B::SCI_TEXTHEIGHT, 0) / 2);
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, QPoint(x, y));
    EXPECT_EQ(box.text(), QStringLiteral("abcdかな"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(w->composing());
    EXPECT_EQ(box.selStart(), 1) << "the caret goes where the click was";
    compose(w, QStringLiteral("た"));
    commit(w, QStringLiteral("田"));
    EXPECT_EQ(box.text(), QStringLiteral("a田bcdかな"));
}

// A program edit ends the composition first: its text stays committed, and
// nothing of it is carried into the text that the edit puts in.
TEST_F(CompositionBoxTest, ProgramEditsCommitTheCompositionFirst) {
    const struct {
        const char* name;
        std::function<void()> edit;
        QString text;
    } cases[] = {
        {"setText", [&] { box.setText(QStringLiteral("new")); }, "new"},
        {"setSelText", [&] { box.setSelText(QStringLiteral("Z")); }, "abcdかなZ"},
        {"setSelStart", [&] { box.setSelStart(0); }, "abcdかな"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        compose(w, QStringLiteral("かな"));
        test::ChangeCounter changes(box);
        c.edit();
        EXPECT_FALSE(w->composing());
        EXPECT_EQ(box.text(), c.text);
        endWithoutCommit(w);
        EXPECT_EQ(box.text(), c.text) << "the input method's late end takes nothing away";
        EXPECT_GE(changes.count(), 1) << "the commit is an edit";
    }
}

// What the editor window's commands find while a composition goes on.
class TestToolkit : public qt::QtToolkit {
public:
    ModelMessageBox messages;
    ModelClipboard clip;
    ModelPrinter paper;
    ModelProgramStarter starter;
    ModelProcessRunner runner;
    ModelCommonDialog* dialog = nullptr;

    MessageBox& messageBox() override { return messages; }
    Clipboard& clipboard() override { return clip; }
    Printer& printer() override { return paper; }
    ProgramStarter& programs() override { return starter; }
    ProcessRunner& processes() override { return runner; }
    std::unique_ptr<CommonDialog> createCommonDialog(Window&) override {
        auto d = std::make_unique<ModelCommonDialog>();
        dialog = d.get();
        return d;
    }
};

// Public: the cases of a table reach into it.
class CompositionWindowTest : public ::testing::Test {
public:
    std::unique_ptr<QTemporaryDir> dir;
    TestToolkit tk;
    std::unique_ptr<EditorWindow> form;
    QString path;

    // A fresh window, settings and file each time.
    void SetUp() override {
        tk.messages.shown.clear();
        tk.messages.answers.clear();
        tk.paper.printed.clear();
        tk.clip.clear();
        form.reset();
        dir = std::make_unique<QTemporaryDir>();
        form = std::make_unique<EditorWindow>(tk, Startup{{}, dir->path(), dir->path(), {}, {}});
        form->load();
        form->show();
        path = dir->filePath(QStringLiteral("page.html"));
        writeFile(QByteArrayLiteral("\xEF\xBB\xBF<p>abc"));
        form->openFiles({path});
        ASSERT_EQ(form->documents().current().path(), path);
        box().setSelStart(box().length());
        box().setFocus();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The window closes; an edited document is not saved.
        tk.messages.answers.push_back(MessageBox::Answer::No);
        Ui::window().close();
    }
    void again() {
        TearDown();
        SetUp();
    }
    void writeFile(const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QString onDisk() const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QByteArray bytes = f.readAll();
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        return QString::fromUtf8(bytes);
    }
    qt::QtEditBox& box() { return dynamic_cast<qt::QtEditBox&>(form->documents().current().box()); }
    qt::ScintillaBox* w() { return box().w; }
    QAction* action(const char* name) { return &Ui::action(QString::fromLatin1(name)); }
    // The save question was asked, and the answer kept the document.
    bool asked() const {
        for (const auto& s : tk.messages.shown)
            if (s.style.buttons == MessageBox::Buttons::YesNoCancel)
                return true;
        return false;
    }
};

// Each command that reads or replaces the document, run while "かな" is
// being composed after "<p>abc", finds it committed; the input method's end
// of the composition, which comes after, takes nothing away. Whatever the
// command did, the document counts as modified exactly when the text in the
// box differs from the file.
TEST_F(CompositionWindowTest, EveryCommandFindsTheCompositionCommitted) {
    const QString typed = QStringLiteral("<p>abcかな");
    const struct {
        const char* name;
        std::function<void(CompositionWindowTest&)> run;
        std::function<void(CompositionWindowTest&)> check;
        std::function<void(CompositionWindowTest&)> prepare = {};
    } cases[] = {
        {"Save", [](auto& t) { t.action("saveItem")->trigger(); },
         [&](auto& t) { EXPECT_EQ(t.onDisk(), typed); }},
        {"Save on the toolbar", [](auto& t) { t.action("saveButton")->trigger(); },
         [&](auto& t) { EXPECT_EQ(t.onDisk(), typed); }},
        {"Save As",
         [](auto& t) {
             t.tk.dialog->answers.push_back(ModelCommonDialog::choose(t.path));
             t.action("saveAsItem")->trigger();
         },
         [&](auto& t) { EXPECT_EQ(t.onDisk(), typed); }},
        {"All copy", [](auto& t) { t.action("copyAllItem")->trigger(); },
         [&](auto& t) { EXPECT_EQ(t.tk.clip.text(), typed); }},
        {"All copy on the toolbar", [](auto& t) { t.action("copyAllButton")->trigger(); },
         [&](auto& t) { EXPECT_EQ(t.tk.clip.text(), typed); }},
        {"Print",
         [](auto& t) {
             t.tk.dialog->answers.push_back(PrintChoice{});
             t.action("printItem")->trigger();
         },
         [&](auto& t) {
             ASSERT_FALSE(t.tk.paper.printed.empty());
             ASSERT_FALSE(t.tk.paper.printed.back().empty());
             EXPECT_TRUE(t.tk.paper.printed.back().back().rendered().endsWith(typed));
         }},
        {"New", [](auto& t) { t.action("newItem")->trigger(); },
         [&](auto& t) {
             EXPECT_EQ(t.form->documents().at(0).box().text(), typed);
             EXPECT_FALSE(t.box().text().contains(QStringLiteral("かな")))
                 << "nothing carried into the new document";
         }},
        {"Open, cancelled", [](auto& t) { t.action("openItem")->trigger(); },
         [&](auto& t) {
             EXPECT_TRUE(t.form->documents().current().modified());
             EXPECT_EQ(t.box().text(), typed);
         }},
        {"Recent file",
         [](auto&) {
             QMenu* recent = &Ui::menu(QStringLiteral("recentFilesMenu"));
             emit recent->aboutToShow();
             ASSERT_FALSE(recent->actions().isEmpty());
             recent->actions().front()->trigger();
         },
         // The document's own file: it is shown where it is, as it stands.
         [&](auto& t) {
             EXPECT_TRUE(t.form->documents().current().modified());
             EXPECT_EQ(t.box().text(), typed);
         }},
        {"Reopen in an encoding, cancelled", [](auto& t) { t.action("reopenAutoItem")->trigger(); },
         [&](auto& t) {
             EXPECT_EQ(t.tk.messages.shown.size(), 1u) << "the question over the edited text";
             EXPECT_EQ(t.box().text(), typed);
         }},
        {"Wrap", [](auto& t) { t.action("wrapItem")->trigger(); }, {}},
        {"Browser preview (F5)", [](auto& t) { t.action("previewItem")->trigger(); }, {}},
        {"Compile (F7)", [](auto& t) { t.action("compileItem")->trigger(); }, {}},
        {"Run (F9)", [](auto& t) { t.action("runItem")->trigger(); }, {}},
        {"Find next (Ctrl+N)",
         [](auto& t) { QTest::keyClick(t.w(), Qt::Key_N, Qt::ControlModifier); },
         {}},
        {"Find",
         [](auto& t) {
             t.action("findItem")->trigger();
             QLineEdit* box =
                 Ui::shownBox(Ui::shownWindow(QStringLiteral("検索")), QStringLiteral("検索語句"));
             box->setText(QStringLiteral("か"));
             QTest::keyClick(box, Qt::Key_Return);
         },
         {}},
        {"Replace all",
         [](auto& t) {
             t.action("replaceItem")->trigger();
             QMainWindow* dialog = Ui::shownWindow(QStringLiteral("置換"));
             Ui::shownBox(dialog, QStringLiteral("検索語句"))->setText(QStringLiteral("な"));
             Ui::shownBox(dialog, QStringLiteral("置換語句"))->setText(QStringLiteral("名"));
             Ui::shownButton(dialog, QStringLiteral("すべて置換"))->click();
         },
         [&](auto& t) { EXPECT_EQ(t.box().text(), QStringLiteral("<p>abcか名")); }},
        {"Palette",
         [](auto&) {
             Ui::shownWindow(QStringLiteral("Rilo HTML"))
                 ->findChildren<QPushButton*>()
                 .at(1)
                 ->click();
         },
         [&](auto& t) { EXPECT_EQ(t.box().text(), QStringLiteral("<p>abcかな<b></b>")); },
         // Slot 1 registered in the entry editor, the palette open, before
         // the composition starts.
         [](auto& t) {
             t.action("editPaletteItem")->trigger();
             QMainWindow* editor = Ui::shownWindow(QStringLiteral("ツールフォーム変更"));
             editor->findChild<QListWidget*>()->setCurrentRow(1);
             Ui::shownBox(editor, QStringLiteral("開始タグ"))->setText(QStringLiteral("<b>"));
             Ui::shownBox(editor, QStringLiteral("閉じタグ"))->setText(QStringLiteral("</b>"));
             Ui::shownButton(editor, QStringLiteral("登録"))->click();
             t.action("showPaletteItem")->trigger();
         }},
        {"Line-break tags", [](auto& t) { t.action("lineBreakTagsItem")->trigger(); }, {}},
        {"Exit", [](auto& t) { t.action("exitItem")->trigger(); },
         [&](auto& t) { EXPECT_TRUE(t.asked()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        if (c.prepare) {
            c.prepare(*this);
            QCoreApplication::processEvents();
            box().setFocus();
        }
        compose(w(), QStringLiteral("か"));
        compose(w(), QStringLiteral("かな"));
        c.run(*this);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w()->composing());
        endWithoutCommit(w());
        if (c.check)
            c.check(*this);
        else
            EXPECT_TRUE(box().text().startsWith(typed)) << box().text().toStdString();
        EXPECT_EQ(form->documents().current().modified(), onDisk() != box().text())
            << "on disk: " << onDisk().toStdString()
            << "\nin the box: " << box().text().toStdString();
    }
}

// Saved while composing and then Escape: the file holds what the box shows,
// and Exit has nothing to ask. Exit while composing asks, as the composition
// is committed text the file does not hold.
TEST_F(CompositionWindowTest, ExitAsksExactlyWhenTheFileDiffersFromTheBox) {
    compose(w(), QStringLiteral("かな"));
    action("saveItem")->trigger();
    endWithoutCommit(w());
    EXPECT_EQ(onDisk(), box().text());
    EXPECT_FALSE(form->documents().current().modified());

    compose(w(), QStringLiteral("た"));
    endWithoutCommit(w());
    EXPECT_TRUE(Ui::window().close());
    EXPECT_FALSE(asked());
}

TEST_F(CompositionWindowTest, ExitWhileComposingAsksTheSaveQuestion) {
    compose(w(), QStringLiteral("かな"));
    tk.messages.answers.push_back(MessageBox::Answer::Cancel);
    EXPECT_FALSE(Ui::window().close());
    EXPECT_TRUE(asked());
    EXPECT_EQ(box().text(), QStringLiteral("<p>abcかな"));
    EXPECT_FALSE(w()->composing());
}

} // namespace
} // namespace rilo
