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
        form->onOpen();
    }
    EncodingMenu& menu() { return *form->encodingMenu; }
    MenuItem& reopenIn(const QString& encoding, bool bom = false) {
        return find(menu().reopenChoices, encoding, bom);
    }
    MenuItem& saveIn(const QString& encoding, bool bom = false) {
        return find(menu().saveChoices, encoding, bom);
    }
    static MenuItem& find(std::vector<EncodingMenu::Choice>& choices, const QString& encoding,
                          bool bom) {
        for (const auto& c : choices)
            if (c.encoding == encoding && (c.bom == bom || encoding != encodings::Utf8))
                return *c.item;
        throw std::runtime_error("no such encoding");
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
    }
    form->onNew();
    EXPECT_EQ(panel(), u"UTF-8  CRLF"_qs);
}

TEST_F(EncodingMenuTest, ReopeningInAnEncodingReadsTheFileAgainInIt) {
    // EUC-JP bytes that also read as CP932 half-width katakana.
    const QString path = put("\xA4\xA2\xA4\xA4\n");
    open(path);
    ASSERT_EQ(form->document.format().encoding, encodings::EucJp);
    reopenIn(encodings::Cp932).trigger();
    EXPECT_EQ(active().text(), u"､｢､､\n"_qs);
    EXPECT_EQ(panel(), u"Shift_JIS  LF"_qs);
    EXPECT_FALSE(form->document.modified());
    form->onSave();
    EXPECT_EQ(contentOf(path), "\xA4\xA2\xA4\xA4\n");

    // Over edits it asks first; Cancel keeps them.
    active().type(u"x"_qs);
    messages().answers = {mb::Cancel};
    menu().autoDetectItem->trigger();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].style, mb::OkCancel + mb::Exclamation + mb::DefaultButton2);
    EXPECT_EQ(active().text(), u"x､｢､､\n"_qs);
    messages().answers = {mb::Ok};
    menu().autoDetectItem->trigger();
    EXPECT_EQ(active().text(), u"あい\n"_qs);
    EXPECT_EQ(panel(), u"EUC-JP  LF"_qs);

    // Bytes that do not decode in the chosen encoding stand as U+FFFD and are told.
    reopenIn(encodings::Utf8).trigger();
    EXPECT_EQ(active().text(), u"\uFFFD\uFFFD\uFFFD\uFFFD\n"_qs);
    EXPECT_EQ(messages().shown.size(), 3u);
    active().type(u"y"_qs);
    messages().answers = {mb::Cancel};
    form->onSave();
    EXPECT_EQ(messages().shown.size(), 4u);
    EXPECT_EQ(contentOf(path), "\xA4\xA2\xA4\xA4\n") << "asked first, and Cancel writes nothing";
}

TEST_F(EncodingMenuTest, TheSaveEncodingAndTheLineEndsChangeTheNextSave) {
    const QString path = put("<p>\xE3\x81\x82</p>\n<p>b</p>\r\n");
    open(path);
    saveIn(encodings::Cp932).trigger();
    EXPECT_TRUE(saveIn(encodings::Cp932).checked());
    EXPECT_TRUE(form->document.modified());
    EXPECT_EQ(panel(), u"Shift_JIS  LF"_qs);
    menu().lineEndItems[0]->trigger();
    EXPECT_TRUE(menu().lineEndItems[0]->checked());
    EXPECT_EQ(panel(), u"Shift_JIS  CRLF"_qs);
    form->onSave();
    EXPECT_EQ(contentOf(path), "<p>\x82\xA0</p>\r\n<p>b</p>\r\n");

    // The conversion is one undo step.
    menu().lineEndItems[2]->trigger();
    EXPECT_EQ(active().text(), u"<p>あ</p>\r<p>b</p>\r"_qs);
    active().undo();
    EXPECT_EQ(active().text(), u"<p>あ</p>\r\n<p>b</p>\r\n"_qs);

    // A character the chosen encoding cannot hold gets the usual question.
    saveIn(u"ISO-8859-2"_qs).trigger();
    messages().answers = {mb::Cancel};
    form->onSave();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(u"ISO-8859-2"_qs));
    EXPECT_EQ(contentOf(path), "<p>\x82\xA0</p>\r\n<p>b</p>\r\n");
}

TEST_F(EncodingMenuTest, AFileChangedOnDiskIsToldWhenTheUserComesBack) {
    const QString path = put("one\n");
    open(path);
    comeBack();
    EXPECT_TRUE(messages().shown.empty()) << "nothing changed";
    // The editor's own saves are no change behind its back, under a new name too.
    dialog().answers.push_back(ModelCommonDialog::choose(programDir.filePath(u"b.txt"_qs)));
    form->onSaveAs();
    comeBack();
    EXPECT_TRUE(messages().shown.empty()) << "Save As told of itself";
    open(path);

    // Unmodified: Yes reads it again.
    changeBehindTheEditor(path, "two\n");
    messages().answers = {mb::Yes};
    comeBack();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].style, mb::YesNo + mb::Exclamation);
    EXPECT_EQ(active().text(), u"two\n"_qs);
    EXPECT_FALSE(form->document.modified());
    comeBack();
    EXPECT_EQ(messages().shown.size(), 1u) << "each change is told once";

    // Modified: the question says the edits go, No is the default and keeps them.
    active().type(u"x"_qs);
    changeBehindTheEditor(path, "three\n");
    messages().answers = {mb::No};
    comeBack();
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_TRUE(messages().shown[1].text.contains(u"失われます"_qs));
    EXPECT_EQ(messages().shown[1].style, mb::YesNo + mb::Exclamation + mb::DefaultButton2);
    EXPECT_EQ(active().text(), u"xtwo\n"_qs);
    EXPECT_EQ(contentOf(path), "three\n");

    // Deleted: said once; the document stays and counts as modified.
    form->onSave();
    QFile::remove(path);
    comeBack();
    comeBack();
    ASSERT_EQ(messages().shown.size(), 3u);
    EXPECT_TRUE(messages().shown[2].text.contains(u"削除"_qs));
    EXPECT_EQ(active().text(), u"xtwo\n"_qs);
    EXPECT_TRUE(form->document.modified());
}

// The encoding the user chose stays the document's when the file is read
// again after another program changed it.
TEST_F(EncodingMenuTest, AFileChangedOnDiskIsReadAgainInTheChosenEncoding) {
    // EUC-JP bytes that also read as CP932 half-width katakana.
    const QString path = put("\xA4\xA2\xA4\xA4\n");
    open(path);
    reopenIn(encodings::Cp932).trigger();
    changeBehindTheEditor(path, "\xA4\xA2\xA4\xA4\n\xA4\xA6\n");
    messages().answers = {mb::Yes};
    comeBack();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(active().text(), u"､｢､､\n､ｦ\n"_qs);
    EXPECT_EQ(panel(), u"Shift_JIS  LF"_qs);
}

} // namespace
} // namespace rilo::test
