// The format submenu of the file menu, the format panel of the status bar,
// and the question when the file changed on disk behind the editor.
#include "support/EditorFixture.h"

#include <QFile>
#include <QFileInfo>
#include <utime.h>

namespace rilo::test {
namespace {

class EncodingMenuTest : public EditorFixture {
protected:
    QString put(const QByteArray& bytes, const QString& name = QStringLiteral("a.txt")) {
        const QString path = programDir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray contentOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void open(const QString& path) {
        dialog().answers.push_back(ModelCommonDialog::choose(path));
        choose("openItem");
    }
    // An encoding as the submenus list it, by its caption, the ones that are
    // not Japanese in their submenu その他.
    ModelMenuItem& reopenIn(const QString& caption) {
        return listed(ui.menu(QStringLiteral("reopenMenu")), caption);
    }
    ModelMenuItem& saveIn(const QString& caption) {
        return listed(ui.menu(QStringLiteral("saveEncodingMenu")), caption);
    }
    static ModelMenuItem& listed(const ModelMenu& menu, const QString& caption) {
        if (ModelMenuItem* found = find(menu, caption))
            return *found;
        throw std::runtime_error("no such encoding");
    }
    static ModelMenuItem* find(const ModelMenu& menu, const QString& caption) {
        for (const ModelMenu::Entry& e : menu.entries) {
            if (e.kind == ModelMenu::Entry::Item && e.caption == caption)
                return e.item;
            if (e.kind == ModelMenu::Entry::Submenu)
                if (ModelMenuItem* found = find(*e.submenu, caption))
                    return found;
        }
        return nullptr;
    }
    QString panel() { return window().statusBars.at(0)->panels.at(2).text; }
    // Another program writes the file: its time moves on, whatever the clock's grain.
    void changeBehindTheEditor(const QString& path, const QByteArray& bytes) {
        put(bytes, QFileInfo(path).fileName());
        utimbuf later{QFileInfo(path).lastModified().toSecsSinceEpoch() + 5,
                      QFileInfo(path).lastModified().toSecsSinceEpoch() + 5};
        utime(QFile::encodeName(path).constData(), &later);
    }
    // The user comes back to the editor from another program.
    void comeBack() {
        tk.active = nullptr;
        window().activate();
    }
};

TEST_F(EncodingMenuTest, ThePanelShowsTheFormatOnceADocumentIsIn) {
    EXPECT_EQ(panel(), QString());
    const std::pair<QByteArray, QString> files[] = {
        {"a\r\nb", u"UTF-8  CRLF"_qs},
        {"\xEF\xBB\xBF"
         "a\nb",
         u"UTF-8 (BOM)  LF"_qs},
        {"<p>\x82\xA0</p>\r", u"Shift_JIS  CR"_qs},
        {"<meta charset=euc-jp>\xA4\xA2\r\n", u"EUC-JP  CRLF"_qs},
    };
    for (const auto& [bytes, shown] : files) {
        open(put(bytes));
        EXPECT_EQ(panel(), shown);
        // The next file takes the same name: this one goes first.
        choose("closeItem");
    }
    choose("newItem");
    EXPECT_EQ(panel(), u"UTF-8  CRLF"_qs);
}

TEST_F(EncodingMenuTest, ReopeningInAnEncodingReadsTheFileAgainInIt) {
    // EUC-JP bytes that also read as CP932 half-width katakana.
    const QString path = put("\xA4\xA2\xA4\xA4\n");
    open(path);
    ASSERT_EQ(document().format().encoding, encodings::EucJp);
    reopenIn(u"Shift_JIS"_qs).trigger();
    EXPECT_EQ(active().text(), u"､｢､､\n"_qs);
    EXPECT_EQ(panel(), u"Shift_JIS  LF"_qs);
    EXPECT_FALSE(document().modified());
    choose("saveItem");
    EXPECT_EQ(contentOf(path), "\xA4\xA2\xA4\xA4\n");

    // Over edits it asks first; Cancel keeps them.
    active().type(u"x"_qs);
    messages().answers = {MessageBox::Answer::Cancel};
    choose("reopenAutoItem");
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].style,
              (ModelMessageBox::Style{MessageBox::Buttons::OkCancel, MessageBox::Icon::Exclamation,
                                      MessageBox::DefaultButton::Second}));
    EXPECT_EQ(active().text(), u"x､｢､､\n"_qs);
    messages().answers = {MessageBox::Answer::Ok};
    choose("reopenAutoItem");
    EXPECT_EQ(active().text(), u"あい\n"_qs);
    EXPECT_EQ(panel(), u"EUC-JP  LF"_qs);

    // Bytes that do not decode in the chosen encoding stand as U+FFFD and are told.
    reopenIn(u"UTF-8"_qs).trigger();
    EXPECT_EQ(active().text(), u"\uFFFD\uFFFD\uFFFD\uFFFD\n"_qs);
    EXPECT_EQ(messages().shown.size(), 3u);
    active().type(u"y"_qs);
    messages().answers = {MessageBox::Answer::Cancel};
    choose("saveItem");
    EXPECT_EQ(messages().shown.size(), 4u);
    EXPECT_EQ(contentOf(path), "\xA4\xA2\xA4\xA4\n") << "asked first, and Cancel writes nothing";
}

TEST_F(EncodingMenuTest, TheSaveEncodingAndTheLineEndsChangeTheNextSave) {
    const QString path = put("<p>\xE3\x81\x82</p>\n<p>b</p>\r\n");
    open(path);
    saveIn(u"Shift_JIS"_qs).trigger();
    EXPECT_TRUE(saveIn(u"Shift_JIS"_qs).checked());
    EXPECT_TRUE(document().modified());
    EXPECT_EQ(panel(), u"Shift_JIS  LF"_qs);
    choose("lineEndCrLfItem");
    EXPECT_TRUE(item("lineEndCrLfItem").checked());
    EXPECT_EQ(panel(), u"Shift_JIS  CRLF"_qs);
    choose("saveItem");
    EXPECT_EQ(contentOf(path), "<p>\x82\xA0</p>\r\n<p>b</p>\r\n");

    // The conversion is one undo step.
    choose("lineEndCrItem");
    EXPECT_EQ(active().text(), u"<p>あ</p>\r<p>b</p>\r"_qs);
    active().undo();
    EXPECT_EQ(active().text(), u"<p>あ</p>\r\n<p>b</p>\r\n"_qs);

    // A character the chosen encoding cannot hold gets the usual question.
    saveIn(u"ISO-8859-2"_qs).trigger();
    messages().answers = {MessageBox::Answer::Cancel};
    choose("saveItem");
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(u"ISO-8859-2"_qs));
    EXPECT_EQ(contentOf(path), "<p>\x82\xA0</p>\r\n<p>b</p>\r\n");
}

// A page that declares its charset keeps a declaration that says how it
// is saved: offered rewritten with the change of encoding, in one undo step.
TEST_F(EncodingMenuTest, TheDeclarationFollowsTheSaveEncodingInOneUndoStep) {
    const QString path = put("<meta charset=\"EUC-JP\">\n<p>\xA4\xA2</p>\n", u"a.html"_qs);
    open(path);
    active().setSelStart(active().length());

    messages().answers = {MessageBox::Answer::Yes};
    saveIn(u"Shift_JIS"_qs).trigger();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].text, u"このページは文字コードを EUC-JP と宣言しています。\n"
                                        "宣言を Shift_JIS に書き換えますか？"_qs);
    EXPECT_EQ(messages().shown[0].style,
              (ModelMessageBox::Style{MessageBox::Buttons::YesNo, MessageBox::Icon::Question}));
    EXPECT_EQ(active().text(), u"<meta charset=\"Shift_JIS\">\n<p>あ</p>\n"_qs);
    EXPECT_EQ(active().selStart(), active().length()) << "the caret stays";
    EXPECT_EQ(panel(), u"Shift_JIS  LF"_qs);

    // One undo brings back both, one redo makes both again.
    active().undo();
    EXPECT_EQ(active().text(), u"<meta charset=\"EUC-JP\">\n<p>あ</p>\n"_qs);
    EXPECT_EQ(panel(), u"EUC-JP  LF"_qs);
    EXPECT_TRUE(saveIn(u"EUC-JP"_qs).checked());
    active().redo();
    EXPECT_EQ(active().text(), u"<meta charset=\"Shift_JIS\">\n<p>あ</p>\n"_qs);
    EXPECT_EQ(panel(), u"Shift_JIS  LF"_qs);
    choose("saveItem");
    EXPECT_EQ(contentOf(path), "<meta charset=\"Shift_JIS\">\n<p>\x82\xA0</p>\n");
    EXPECT_EQ(messages().shown.size(), 1u);

    // No keeps the declaration; the save then says it contradicts the
    // encoding, and may still rewrite it.
    messages().answers = {MessageBox::Answer::No};
    saveIn(u"EUC-JP"_qs).trigger();
    EXPECT_EQ(active().text(), u"<meta charset=\"Shift_JIS\">\n<p>あ</p>\n"_qs);
    EXPECT_EQ(panel(), u"EUC-JP  LF"_qs);
    messages().answers = {MessageBox::Answer::Cancel};
    choose("saveItem");
    ASSERT_EQ(messages().shown.size(), 3u);
    EXPECT_TRUE(
        messages().shown[2].text.contains(u"Shift_JIS と宣言していますが、EUC-JP で保存します"_qs));
    EXPECT_EQ(messages().shown[2].style, (ModelMessageBox::Style{MessageBox::Buttons::YesNoCancel,
                                                                 MessageBox::Icon::Exclamation}));
    EXPECT_TRUE(document().modified());
    messages().answers = {MessageBox::Answer::No};
    choose("saveItem");
    EXPECT_EQ(contentOf(path), "<meta charset=\"Shift_JIS\">\n<p>\xA4\xA2</p>\n");
    active().setSelStart(active().length());
    active().type(u"x"_qs);
    messages().answers = {MessageBox::Answer::Yes};
    choose("saveItem");
    EXPECT_EQ(contentOf(path), "<meta charset=\"EUC-JP\">\n<p>\xA4\xA2</p>\nx");

    // A page that declares nothing is asked nothing.
    messages().shown.clear();
    open(put("<p>\xA4\xA2</p>\n", u"b.html"_qs));
    saveIn(u"Shift_JIS"_qs).trigger();
    choose("saveItem");
    EXPECT_TRUE(messages().shown.empty());
}

// Everything a save has to say comes in one question: here bytes that did
// not decode, the U+FFFD standing for them that Shift_JIS cannot hold, and
// the declaration that no longer fits the UTF-8 written instead.
TEST_F(EncodingMenuTest, ASaveAsksOneQuestionWhateverItHasToSay) {
    const QByteArray page = "<meta charset=shift_jis>\n\x82\xA0\x82\n";
    const QString path = put(page, u"a.html"_qs);
    open(path);
    ASSERT_EQ(active().text(), u"<meta charset=shift_jis>\nあ\uFFFD\n"_qs);
    // The stray byte would go back as it was; deleted and brought back by
    // undo, its U+FFFD has no bytes any more, and the save would lose it.
    active().select(active().text().indexOf(u'\uFFFD'), 1);
    active().pressDelete();
    active().undo();
    messages().shown.clear();

    messages().answers = {MessageBox::Answer::Cancel};
    choose("saveItem");
    ASSERT_EQ(messages().shown.size(), 1u);
    const QStringList lines = messages().shown[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 4) << messages().shown[0].text.toStdString();
    EXPECT_TRUE(
        lines[0].startsWith(u"・開いたときに文字コード Shift_JIS として読めなかった 1 バイト"_qs));
    EXPECT_TRUE(lines[1].startsWith(u"・2 行 2 列目の文字「\uFFFD」(U+FFFD) は"_qs));
    EXPECT_TRUE(lines[1].contains(u"UTF-8 で保存します"_qs));
    EXPECT_TRUE(
        lines[2].startsWith(u"・このページは文字コードを shift_jis と宣言していますが、UTF-8"_qs));
    EXPECT_TRUE(lines[3].startsWith(u"宣言を utf-8 に書き換えて保存する場合は"_qs));
    // What is lost makes Cancel the default.
    EXPECT_EQ(
        messages().shown[0].style,
        (ModelMessageBox::Style{MessageBox::Buttons::YesNoCancel, MessageBox::Icon::Exclamation,
                                MessageBox::DefaultButton::Third}));
    EXPECT_EQ(contentOf(path), page);

    messages().answers = {MessageBox::Answer::Yes};
    choose("saveItem");
    EXPECT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(contentOf(path), "<meta charset=utf-8>\n\xE3\x81\x82\xEF\xBF\xBD\n");
    EXPECT_EQ(panel(), u"UTF-8  LF"_qs);
    active().undo();
    EXPECT_EQ(active().text(), u"<meta charset=shift_jis>\nあ\uFFFD\n"_qs);
    EXPECT_EQ(panel(), u"Shift_JIS  LF"_qs);
}

// A question at save costs none of the bytes kept from the file: after OK
// over another program's change, the stray byte goes back as it was, beside
// the user's edit.
TEST_F(EncodingMenuTest, BytesKeptFromTheFileGoBackAfterTheQuestionToo) {
    const QByteArray page = "<meta charset=shift_jis>\n\x82\xA0\x82\n";
    const QString path = put(page, u"a.html"_qs);
    open(path);
    messages().shown.clear();
    active().type(u"x"_qs);
    changeBehindTheEditor(path, "other\n");
    messages().answers = {MessageBox::Answer::Ok};
    choose("saveItem");
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_FALSE(messages().shown[0].text.contains(u"\uFFFD"_qs)) << "nothing read is lost";
    EXPECT_EQ(contentOf(path), "x" + page);
}

TEST_F(EncodingMenuTest, AFileChangedOnDiskIsToldWhenTheUserComesBack) {
    const QString path = put("one\n");
    open(path);
    comeBack();
    EXPECT_TRUE(messages().shown.empty()) << "nothing changed";
    // The editor's own saves are no change behind its back, under a new name too.
    dialog().answers.push_back(ModelCommonDialog::choose(programDir.filePath(u"b.txt"_qs)));
    choose("saveAsItem");
    comeBack();
    EXPECT_TRUE(messages().shown.empty()) << "Save As told of itself";
    open(path);

    // Unmodified: Yes reads it again.
    changeBehindTheEditor(path, "two\n");
    messages().answers = {MessageBox::Answer::Yes};
    comeBack();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].style,
              (ModelMessageBox::Style{MessageBox::Buttons::YesNo, MessageBox::Icon::Exclamation}));
    EXPECT_EQ(active().text(), u"two\n"_qs);
    EXPECT_FALSE(document().modified());
    comeBack();
    EXPECT_EQ(messages().shown.size(), 1u) << "each change is told once";

    // Modified: the question says the edits go, No is the default and keeps them.
    active().type(u"x"_qs);
    changeBehindTheEditor(path, "three\n");
    messages().answers = {MessageBox::Answer::No};
    comeBack();
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_TRUE(messages().shown[1].text.contains(u"失われます"_qs));
    EXPECT_EQ(messages().shown[1].style,
              (ModelMessageBox::Style{MessageBox::Buttons::YesNo, MessageBox::Icon::Exclamation,
                                      MessageBox::DefaultButton::Second}));
    EXPECT_EQ(active().text(), u"xtwo\n"_qs);
    EXPECT_EQ(contentOf(path), "three\n");

    // Deleted: said once; the document stays and counts as modified.
    choose("saveItem");
    QFile::remove(path);
    comeBack();
    comeBack();
    ASSERT_EQ(messages().shown.size(), 3u);
    EXPECT_TRUE(messages().shown[2].text.contains(u"削除"_qs));
    EXPECT_EQ(active().text(), u"xtwo\n"_qs);
    EXPECT_TRUE(document().modified());
}

// The encoding the user chose stays the document's when the file is read
// again after another program changed it.
TEST_F(EncodingMenuTest, AFileChangedOnDiskIsReadAgainInTheChosenEncoding) {
    // EUC-JP bytes that also read as CP932 half-width katakana.
    const QString path = put("\xA4\xA2\xA4\xA4\n");
    open(path);
    reopenIn(u"Shift_JIS"_qs).trigger();
    changeBehindTheEditor(path, "\xA4\xA2\xA4\xA4\n\xA4\xA6\n");
    messages().answers = {MessageBox::Answer::Yes};
    comeBack();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(active().text(), u"､｢､､\n､ｦ\n"_qs);
    EXPECT_EQ(panel(), u"Shift_JIS  LF"_qs);
}

} // namespace
} // namespace rilo::test
