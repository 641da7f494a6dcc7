/*
 * Drives the find-in-files dialog through the model toolkit as a user would. Each test writes
 * pages into a temporary site folder in a chosen encoding, fills the dialog's boxes, and presses
 * 検索 or 置換. It then runs the window's timers until the output pane's 中止 button is disabled, and
 * reads the results from the 出力 list box, the status panel, the message boxes shown and the bytes
 * on disk. SetUp must run before any helper, because `site` is bound to the temporary folder only
 * there.
 */
#include "support/EditorFixture.h"

#include <QDir>
#include <QFile>
#include <thread>

namespace rilo::test {
namespace {

// Reads a UTF-8 literal, so the Japanese captions and texts in this file are compared as
// characters.
QString u(const char* s) { return QString::fromUtf8(s); }

// 検索 is on the third line, at 1-based column 16 after "<p>" and twelve other characters. That is
// the "(3,16)" each listed match must carry. The lines end in CRLF.
const QString JapanesePage = u("<html>\r\n<body>\r\n<p>このページでは、サイトの検索の使い方を"
                               "説明します。</p>\r\n<p>日本語の文章を書くときの注意。</p>\r\n"
                               "</body>\r\n</html>\r\n");

class FilesSearchJourney : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // Only after the base SetUp does `site` point at the temporary folder that the helpers
        // write into.
        site = QDir(siteDir.path());
    }
    // Only the encoding of the TextFormat is set, so the other format fields keep their defaults.
    // The parent folder is made first so a name such as "sub/euc.html" can be written. A failed
    // ASSERT here returns only from this helper.
    void write(const QString& name, const QString& text, const QString& encoding) {
        site.mkpath(QFileInfo(site.filePath(name)).path());
        TextFormat f;
        f.encoding = encoding;
        QFile file(site.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encodeDocument(text, f).bytes);
    }
    // A file that cannot be opened reads as an empty array.
    QByteArray bytes(const QString& name) {
        QFile f(site.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The dialog, opened as the user opens it.
    const ModelWindow& openDialog() {
        choose(u"findInFilesItem"_qs);
        return ui.shownWindow(u("ファイルから検索"));
    }
    // Fills the dialog as the user does and starts the command.
    void start(const char* what, const char* replacement = nullptr, bool regex = false) {
        const ModelWindow& d = openDialog();
        EditorDriver::textBox(d, u("検索語句")).setText(u(what));
        EditorDriver::textBox(d, u("フォルダ")).setText(site.path());
        EditorDriver::checkBox(d, u("正規表現")).setChecked(regex);
        if (replacement) {
            EditorDriver::textBox(d, u("置換語句")).setText(u(replacement));
            EditorDriver::button(d, u("置換")).click();
        } else {
            EditorDriver::button(d, u("検索")).click();
        }
        // The window's timers, as the event loop would run them, while the
        // output pane's 中止 button says the command runs.
        const ModelButton& stop = EditorDriver::button(window(), u("中止"));
        // At most 30000 rounds of 2 ms, about a minute, so a command that never ends fails the
        // test instead of hanging it.
        for (int round = 0; round < 30000 && stop.enabled(); ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ui.letTimePass();
        }
        // One more pass after the button is disabled, so timers queued by the last round also run.
        ui.letTimePass();
    }
    ModelListBox& pane() { return EditorDriver::listBox(window(), u("出力")); }
    QStringList shownLines() {
        QStringList lines;
        for (int i = 0; i < pane().count(); ++i)
            lines << pane().item(i);
        return lines;
    }
    int indexOfLineWith(const QString& part) {
        const QStringList lines = shownLines();
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(part))
                return i;
        // -1 when no line holds the part; the callers check for this with ASSERT_GE or EXPECT_GE.
        return -1;
    }

    QTemporaryDir siteDir;
    QDir site;
};

// One page sits in a subfolder, so both found files show that the search descends into subfolders.
// The pages are in two encodings, and each match is reported at the same line and column.
TEST_F(FilesSearchJourney, ListsMatchesAndOpensEachFileAtItsMatch) {
    write(u("sjis.html"), JapanesePage, encodings::Cp932);
    write(u("sub/euc.html"), JapanesePage, encodings::EucJp);
    start("検索");
    EXPECT_TRUE(messages().shown.empty());
    EXPECT_EQ(ui.panelText(u"javaPanel"_qs), u("2 / 2 ファイル、2 件"));
    for (const char* name : {"sjis.html", "euc.html"}) {
        // Listed names use the platform's separators and end in "(line,column): ".
        const int line = indexOfLineWith(QDir::toNativeSeparators(u(name)) + u("(3,16): "));
        ASSERT_GE(line, 0) << name << "\n" << shownLines().join(u'\n').toStdString();
        pane().setListIndex(line);
        pane().pressEnter();
        EXPECT_TRUE(document().path().endsWith(u(name)));
        EXPECT_EQ(active().selText(), u("検索"));
        // lineOf counts from 0, so 2 is the third line of the page.
        EXPECT_EQ(active().lineOf(active().selStart()), 2);
    }
    // euc.html was opened last, so its detected encoding is the active document's.
    EXPECT_EQ(document().format().encoding, encodings::EucJp);
}

// With nothing to search for, the pane stays empty and no message appears.
TEST_F(FilesSearchJourney, AnEmptySearchTextSearchesNothing) {
    write(u("a.html"), u("<p>x</p>\r\n"), encodings::Utf8);
    start("");
    EXPECT_EQ(pane().count(), 0);
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(FilesSearchJourney, ReplaceAsksFirstAndCancelWritesNothing) {
    write(u("a.html"), u("<b>x</b>\r\n"), encodings::Utf8);
    const QByteArray before = bytes(u("a.html"));
    messages().answers = {MessageBox::Answer::Cancel};
    // A regular expression with a lazy group; $1 in the replacement carries the group's text over.
    start("<b>(.*?)</b>", "<i>$1</i>", true);
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(u("1 個のファイルの 1 件")));
    EXPECT_GE(indexOfLineWith(u("a.html(1,1): <b>x</b>")), 0);
    EXPECT_EQ(bytes(u("a.html")), before);
}

// open.html is open and edited. Its unsaved text gets both of its matches, y and the typed z,
// while its file stays as it was. With a.html's one match, that makes the 3 matches in 2 files of
// the report.
TEST_F(FilesSearchJourney, ReplaceWritesFilesAndChangesTheEditedDocumentInTheEditor) {
    write(u("a.html"), u("<b>x</b>\r\n"), encodings::Utf8);
    write(u("open.html"), u("<b>y</b>\r\n"), encodings::Utf8);
    ASSERT_TRUE(openThroughDialog(site.filePath(u("open.html"))));
    active().setSelStart(active().length());
    active().setSelText(u("<b>z</b>"));
    const QByteArray openBefore = bytes(u("open.html"));
    // One answer confirms the replacement and the other closes the report.
    messages().answers = {MessageBox::Answer::Ok, MessageBox::Answer::Ok};
    start("<b>(.*?)</b>", "<i>$1</i>", true);
    EXPECT_EQ(bytes(u("a.html")), "<i>x</i>\r\n");
    EXPECT_EQ(bytes(u("open.html")), openBefore);
    EXPECT_EQ(active().text(), u("<i>y</i>\r\n<i>z</i>"));
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(messages().shown[1].text, u("2 個のファイルの 3 件を置換しました。"));
}

// Every open document counts: each with edits is changed in the editor, each
// without is written on disk and shows what its file now holds.
TEST_F(FilesSearchJourney, EveryOpenDocumentIsChangedWhereItsTextIs) {
    write(u("edited.html"), u("<b>e</b>\r\n"), encodings::Utf8);
    write(u("clean.html"), u("<b>c</b>\r\n"), encodings::Utf8);
    write(u("current.html"), u("<b>n</b>\r\n"), encodings::Utf8);
    ASSERT_TRUE(openThroughDialog(site.filePath(u("edited.html"))));
    active().setSelStart(0);
    active().setSelText(u("x"));
    ASSERT_TRUE(openThroughDialog(site.filePath(u("clean.html"))));
    ASSERT_TRUE(openThroughDialog(site.filePath(u("current.html"))));
    const QByteArray editedBefore = bytes(u("edited.html"));
    messages().answers = {MessageBox::Answer::Ok, MessageBox::Answer::Ok};
    start("<b>(.*?)</b>", "<i>$1</i>", true);
    EXPECT_EQ(bytes(u("edited.html")), editedBefore);
    // Documents are indexed in the order they were opened.
    EXPECT_EQ(form->documents().at(0).box().text(), u("x<i>e</i>\r\n"));
    EXPECT_EQ(bytes(u("clean.html")), "<i>c</i>\r\n");
    EXPECT_EQ(form->documents().at(1).box().text(), u("<i>c</i>\r\n"));
    EXPECT_FALSE(form->documents().at(1).modified());
    EXPECT_EQ(form->documents().at(2).box().text(), u("<i>n</i>\r\n"));
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(messages().shown[1].text, u("3 個のファイルの 3 件を置換しました。"));
}

TEST_F(FilesSearchJourney, AReportNamesTheFilesThatCouldNotBeWritten) {
    // The emoji replacement cannot be held in Cp932, so this page is named in the report as not
    // written.
    write(u("sjis.html"), JapanesePage, encodings::Cp932);
    messages().answers = {MessageBox::Answer::Ok, MessageBox::Answer::Ok};
    start("検索", "😀");
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_TRUE(messages().shown[1].text.contains(u("書き込めなかったファイル（1 個）")));
    EXPECT_TRUE(messages().shown[1].text.contains(u("sjis.html")));
}

TEST_F(FilesSearchJourney, TheFolderChooserPutsTheChosenFolderInTheBox) {
    site.mkpath(u("sub"));
    const QString sub = site.filePath(u("sub"));
    const ModelWindow& d = openDialog();
    ModelTextBox& folderBox = EditorDriver::textBox(d, u("フォルダ"));
    ModelButton& browseButton = EditorDriver::button(d, u("参照..."));
    folderBox.setText(QDir::toNativeSeparators(site.path()));
    // One answer for each click: a chosen folder, then two cancels.
    dialog().answers = {ModelCommonDialog::choose(sub), ModelCommonDialog::cancel(),
                        ModelCommonDialog::cancel()};

    browseButton.click();
    EXPECT_EQ(folderBox.text(), QDir::toNativeSeparators(sub));
    // Cancelled, the box keeps what it holds.
    browseButton.click();
    EXPECT_EQ(folderBox.text(), QDir::toNativeSeparators(sub));
    // A folder that is not there is no place to start from.
    folderBox.setText(u("/no/such/folder"));
    browseButton.click();
    EXPECT_EQ(folderBox.text(), u("/no/such/folder"));

    ASSERT_EQ(dialog().kinds(), (QStringList{u("folder"), u("folder"), u("folder")}));
    EXPECT_EQ(dialog().shown[0].file.startFile, site.path());
    EXPECT_EQ(dialog().shown[1].file.startFile, sub);
    // The chooser starts from the box's folder only while that folder exists; otherwise it starts
    // from an empty path.
    EXPECT_EQ(dialog().shown[2].file.startFile, QString());
}

} // namespace
} // namespace rilo::test
