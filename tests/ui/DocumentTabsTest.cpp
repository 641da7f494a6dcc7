#include "files/DocumentMessages.h"
#include "settings/EditorOptions.h"
#include "settings/SettingsFile.h"
#include "support/EditorFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace rilo::test {
namespace {

class DocumentTabsTest : public EditorFixture {
protected:
    ModelTabBar& tabs() { return *window().tabBar(); }
    QStringList captions() {
        QStringList all;
        for (const auto& tab : tabs().tabs)
            all << tab.caption;
        return all;
    }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = configDir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    void open(const QString& path) {
        dialog().answers.push_back(ModelCommonDialog::choose(path));
        choose("openItem");
    }
    int current() { return form->documents().indexOf(document()); }
};

// One document looks as the window always has: no tabs, the boxes where
// they were. The second document brings the tabs, above the boxes.
TEST_F(DocumentTabsTest, TabsShowFromTheSecondDocumentOnAndFollowEachOne) {
    const Twips boxTop = active().geometry().top;
    EXPECT_FALSE(tabs().visible());
    const QString a = file(u"a.html"_qs, "<p>a</p>\n");
    open(a);
    EXPECT_FALSE(tabs().visible()) << "the untouched first document took the file";
    EXPECT_EQ(captions(), QStringList{u"a.html"_qs});

    choose("newItem");
    EXPECT_TRUE(tabs().visible());
    EXPECT_EQ(captions(), (QStringList{u"a.html"_qs, u"無題 *"_qs}));
    EXPECT_EQ(tabs().currentIndex(), 1);
    EXPECT_EQ(active().geometry().top, boxTop + tabs().height());
    EXPECT_EQ(tabs().tabs[0].toolTip, a);

    // The caption, the format and the modified mark follow the tab chosen.
    tabs().choose(0);
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(window().caption(), a + u" - Rilo Java"_qs);
    EXPECT_EQ(tk.windows.front()->statusBars.front()->panelText(u"formatPanel"_qs),
              u"UTF-8  LF"_qs);
    active().type(u"x"_qs);
    EXPECT_EQ(captions(), (QStringList{u"a.html *"_qs, u"無題 *"_qs}));
    choose("saveItem");
    EXPECT_EQ(captions(), (QStringList{u"a.html"_qs, u"無題 *"_qs}));
    tabs().choose(1);
    EXPECT_EQ(window().caption(), u"Rilo HTML"_qs);

    // The tab's close button asks about its own document.
    messages().answers = {MessageBox::Answer::No};
    tabs().askToClose(1);
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].text, messages::saveQuestion());
    EXPECT_EQ(captions(), QStringList{u"a.html"_qs});
    EXPECT_FALSE(tabs().visible());
    EXPECT_EQ(active().geometry().top, boxTop);
}

TEST_F(DocumentTabsTest, NextAndPreviousGoRoundTheDocuments) {
    choose("newItem");
    choose("newItem");
    choose("newItem");
    ASSERT_EQ(form->documents().count(), 3) << "the first New took the untouched document";
    EXPECT_EQ(current(), 2);
    choose("nextDocumentItem");
    EXPECT_EQ(current(), 0);
    choose("previousDocumentItem");
    EXPECT_EQ(current(), 2);
    choose("previousDocumentItem");
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(tabs().currentIndex(), 1);
    EXPECT_TRUE(active().visible() && active().enabled());
    for (int i : {0, 2})
        for (TextBox* box : form->documents().at(i).boxes().both())
            EXPECT_FALSE(box->visible() || box->enabled()) << i;
}

// Each document keeps its own text, caret and undo history.
TEST_F(DocumentTabsTest, EachDocumentKeepsItsTextCaretAndUndo) {
    active().paste(u"first"_qs);
    choose("newItem");
    active().select(0, 116);
    active().paste(u"second"_qs);
    tabs().choose(0);
    EXPECT_EQ(active().text(), u"first"_qs);
    EXPECT_EQ(active().selStart(), 5);
    active().run(EditCommand::Undo);
    EXPECT_EQ(active().text(), QString());
    tabs().choose(1);
    EXPECT_EQ(active().text(), u"second"_qs);
}

// The wrap mode is every document's; only the current one's box takes the
// text over as the toggle always did, the others are left unmodified.
TEST_F(DocumentTabsTest, TheWrapModeIsEveryDocuments) {
    open(file(u"a.html"_qs, "a"));
    open(file(u"b.html"_qs, "b"));
    choose("wrapItem");
    EXPECT_TRUE(document().modified());
    tabs().choose(0);
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(&document().box(), &document().boxes().wrapped());
    EXPECT_TRUE(document().box().visible());
}

// Modified is the text's revision differing from the one saved: any change,
// an undo included, marks the document, and only reading or writing the
// file clears the mark. Each change of the mark is told once.
TEST_F(DocumentTabsTest, ModifiedFollowsTheRevisionAndIsToldOnChange) {
    const QString a = file(u"a.html"_qs, "a");
    open(a);
    Document& document = form->documents().current();
    QList<bool> told;
    QObject::connect(&document, &Document::modifiedChanged, [&](bool on) { told << on; });
    const quint64 read = document.revision();
    active().type(u"xy"_qs);
    EXPECT_EQ(document.revision(), read + 2);
    choose("saveItem");
    active().run(EditCommand::Undo);
    EXPECT_TRUE(document.modified()) << "an undo is a change";
    choose("saveItem");
    EXPECT_EQ(told, (QList<bool>{true, false, true, false}));
}

// A document the user goes to is checked against its file, as the window is
// when it becomes active again.
TEST_F(DocumentTabsTest, GoingToADocumentChecksItsFile) {
    open(file(u"a.html"_qs, "a"));
    open(file(u"b.html"_qs, "b"));
    tabs().choose(0);
    file(u"b.html"_qs, "changed elsewhere");
    messages().answers = {MessageBox::Answer::Yes};
    choose("nextDocumentItem");
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(active().text(), u"changed elsewhere"_qs);
}

// With the option on, the documents open at exit come back at the next
// start, each at its caret, the one shown shown again; a file gone since is
// passed over with a word in the status bar.
TEST_F(DocumentTabsTest, TheSessionComesBackWhenTheOptionsAskForIt) {
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    const QString options =
        optionsFilePath(settingsFilePath(startup.programFolder, startup.userConfigFolder));
    EditorOptions on = readEditorOptions(options);
    on.restoreSession = true;
    ASSERT_TRUE(writeEditorOptions(options, on));
    start();
    const QString a = file(u"a.html"_qs, "aaaa\n1\n2\n3\n4"), b = file(u"b.html"_qs, "bbbb"),
                  c = file(u"c.html"_qs, "cccc");
    open(a);
    active().setSelStart(2);
    active().setFirstVisibleLine(3);
    open(b);
    open(c);
    tabs().choose(0);
    ASSERT_TRUE(window().close());
    QFile::remove(b);

    start();
    ASSERT_EQ(form->documents().count(), 2);
    EXPECT_EQ(form->documents().at(0).path(), a);
    EXPECT_EQ(form->documents().at(1).path(), c);
    EXPECT_EQ(document().path(), a);
    EXPECT_EQ(active().selStart(), 2);
    EXPECT_EQ(active().firstVisibleLine(), 3);
    EXPECT_TRUE(
        tk.windows.front()->statusBars.front()->panelText(u"javaPanel"_qs).contains(u"1"_qs));
    qunsetenv("XDG_STATE_HOME");
}

} // namespace
} // namespace rilo::test
