#include "files/DocumentMessages.h"
#include "files/FileCommands.h"
#include "platform/AtomicFile.h"
#include "support/Bytes.h"
#include "support/EditorFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace rilo::test {
namespace {

const QString Caption = u" - Rilo Java"_qs;

// The editor on the model toolkit with a folder of real files.
class FileCommandsTest : public EditorFixture {
protected:
    QString path(const QString& name) const { return files.filePath(name); }
    QString put(const QString& name, const QByteArray& content) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path(name);
    }
    QByteArray contentOf(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    Document& doc() { return document(); }
    // A file open already would be shown, not read again: the tests read
    // it anew, as after closing its tab with いいえ to saving its edits. That
    // question is this helper's, not the test's: it stays off the record.
    void open(const QString& name) {
        for (int i = form->documents().count() - 1; i >= 0; --i) {
            if (form->documents().at(i).path() != path(name))
                continue;
            ui.tabs().choose(i);
            const bool asks = document().modified();
            if (asks)
                messages().answers.push_front(MessageBox::Answer::No);
            choose(u"closeItem"_qs);
            if (asks)
                messages().shown.pop_back();
        }
        dialog().answers.push_back(ModelCommonDialog::choose(path(name)));
        choose(u"openItem"_qs);
    }
    // Where the next open or save dialog starts.
    QString nextDialogStart() {
        dialog().answers.push_back(ModelCommonDialog::cancel());
        choose(u"openItem"_qs);
        return dialog().shown.back().file.startFile;
    }
    void saveAs(const QString& name) {
        dialog().answers.push_back(ModelCommonDialog::choose(path(name)));
        choose(u"saveAsItem"_qs);
    }

    // What a command may change, to see that a failed one changed nothing.
    struct Snapshot {
        QString text, caption, path;
        bool hasPath;
        bool modified;
        TextFormat format;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        return {active().text(), window().caption(), doc().path(),
                doc().hasPath(), doc().modified(),   doc().format()};
    }

    QTemporaryDir files;
};

TEST_F(FileCommandsTest, NewGivesTheSkeletonWithTheTitleWordSelected) {
    put(u"a.html"_qs, "old");
    open(u"a.html"_qs);
    choose(u"newItem"_qs);
    EXPECT_EQ(active().text(),
              u"<html>\r\n<head>\r\n<meta name=\"Generator\" content=\"Rilo HTML\">\r\n"
              "<title>new</title>\r\n</head>\r\n<body>\r\n\r\n</body>\r\n</html>"_qs);
    EXPECT_EQ(active().length(), 116);
    EXPECT_EQ(active().selStart(), 68);
    EXPECT_EQ(active().selText(), u"new"_qs);
    EXPECT_TRUE(document().path().isEmpty());
    EXPECT_FALSE(document().hasPath());
    EXPECT_TRUE(document().modified());
    // A document of its own, beside the file's, which stays as it was.
    EXPECT_EQ(window().caption(), u"Rilo HTML"_qs);
    EXPECT_EQ(form->documents().count(), 2);
    EXPECT_EQ(form->documents().at(0).box().text(), u"old"_qs);
    EXPECT_EQ(doc().format(), TextFormat{});
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(FileCommandsTest, OpenReadsTheFileAndClearsTheModifiedFlag) {
    put(u"a.html"_qs, B("<p>\x82\xA0</p>\r\nb"));
    open(u"a.html"_qs);
    EXPECT_EQ(active().text(), u"<p>あ</p>\r\nb"_qs);
    EXPECT_EQ(document().path(), path(u"a.html"_qs));
    EXPECT_TRUE(document().hasPath());
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(window().caption(), path(u"a.html"_qs) + Caption);
    EXPECT_EQ(doc().format().encoding, encodings::Cp932);
    EXPECT_TRUE(messages().shown.empty());
    EXPECT_EQ(dialog().shown.back().file.filter, FileCommands::Filter);
    EXPECT_EQ(FileCommands::Filter,
              u"ハイパーテキストファイル(*.html,*.htm)|*.html;*.htm|テキストファイル(*.txt)|*.txt|"
              "Javaソースファイル(*.java)|*.java|すべてのファイル(*.*)|*"_qs);
    EXPECT_EQ(nextDialogStart(), path(u"a.html"_qs));
}

// The document's new lines take the file's first line end; the lines that
// are there keep theirs, and a save with no edit gives the file back.
TEST_F(FileCommandsTest, NewLinesTakeTheFilesFirstLineEnd) {
    const std::tuple<QByteArray, LineEnd, QByteArray> cases[] = {
        {B("a\nb\r\nc"), LineEnd::Lf, B("a\n\nb\r\nc\nx\ny")},
        {B("a\r\nb\nc"), LineEnd::CrLf, B("a\r\n\r\nb\nc\r\nx\r\ny")},
        {B("a\rb"), LineEnd::Cr, B("a\r\rb\rx\ry")},
        {B("abc"), LineEnd::CrLf, B("a\r\nbc\r\nx\r\ny")},
    };
    for (const auto& [file, lineEnd, edited] : cases) {
        put(u"a.txt"_qs, file);
        open(u"a.txt"_qs);
        EXPECT_EQ(doc().format().lineEnd, lineEnd);
        choose(u"saveItem"_qs);
        EXPECT_EQ(contentOf(u"a.txt"_qs), file);
        active().setSelStart(1);
        active().typeKey(keys::Enter);
        active().setSelStart(active().length());
        active().paste(u"\nx\r\ny"_qs);
        choose(u"saveItem"_qs);
        EXPECT_EQ(contentOf(u"a.txt"_qs), edited);
    }
    choose(u"newItem"_qs);
    EXPECT_EQ(doc().format().lineEnd, LineEnd::CrLf);
}

TEST_F(FileCommandsTest, OpenOfWhatCannotBeReadChangesNothing) {
    QDir(files.path()).mkdir(u"folder"_qs);
    active().type(u"work"_qs);
    const Snapshot before = snapshot();
    for (const QString& name : {u"missing.html"_qs, u"folder"_qs}) {
        open(name);
        EXPECT_EQ(snapshot(), before) << name.toStdString();
        EXPECT_EQ(form->documents().count(), 1) << "no document is left for the file";
    }
    dialog().answers.push_back(ModelCommonDialog::cancel());
    ui.clickButton(QStringLiteral("openButton"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(dialog().answers.empty());
    // The edited document stays in its place: nothing to ask, and no word of
    // the failure.
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(FileCommandsTest, ABinaryFileOpensAsTextAndIsWrittenBackAsItWas) {
    const QByteArray binary = B("\x00\x01\x82\xFF\xFE\x85\x9F");
    put(u"data.bin"_qs, binary);
    open(u"data.bin"_qs);
    EXPECT_EQ(active().text().size(), 6);
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(messages().shown.size(), 1u) << "told on opening that bytes did not decode";
    // The bytes that did not decode go back as they were: nothing to ask.
    choose(u"saveItem"_qs);
    EXPECT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(contentOf(u"data.bin"_qs), binary);
}

// The open and save dialogs open at the file last chosen in either; a
// cancelled dialog leaves it.
TEST_F(FileCommandsTest, FileDialogsOpenAtTheFileLastChosen) {
    choose(u"openItem"_qs); // cancelled
    saveAs(u"first.html"_qs);
    choose(u"openItem"_qs);   // cancelled
    choose(u"saveAsItem"_qs); // cancelled
    EXPECT_EQ(dialog().kinds(), (QStringList{u"open"_qs, u"save"_qs, u"open"_qs, u"save"_qs}));
    QStringList starts;
    for (const auto& shown : dialog().shown)
        starts << shown.file.startFile.section(u'/', -1);
    EXPECT_EQ(starts, (QStringList{QString(), QString(), u"first.html"_qs, u"first.html"_qs}));
}

TEST_F(FileCommandsTest, SaveAsWritesTheFileAndNamesIt) {
    active().type(u"abc"_qs);
    saveAs(u"page"_qs);
    EXPECT_EQ(contentOf(u"page"_qs), "abc"); // no extension is added
    EXPECT_EQ(document().path(), path(u"page"_qs));
    EXPECT_TRUE(document().hasPath());
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(window().caption(), path(u"page"_qs) + Caption);
}

TEST_F(FileCommandsTest, SaveAsCancelledChangesNothing) {
    active().type(u"abc"_qs);
    const Snapshot before = snapshot();
    dialog().answers.push_back(ModelCommonDialog::cancel());
    choose(u"saveAsItem"_qs);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(FileCommandsTest, SaveAsksForANameOnceThenWritesWithoutADialog) {
    active().type(u"one"_qs);
    dialog().answers.push_back(ModelCommonDialog::cancel());
    choose(u"saveItem"_qs);
    EXPECT_TRUE(document().modified());
    saveAs(u"a.txt"_qs);
    active().type(u" two"_qs);
    ui.clickButton(QStringLiteral("saveButton"));
    EXPECT_EQ(dialog().kinds(), (QStringList{u"save"_qs, u"save"_qs}));
    EXPECT_EQ(contentOf(u"a.txt"_qs), "one two");
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(window().caption(), path(u"a.txt"_qs) + Caption);
}

TEST_F(FileCommandsTest, SavesInTheEncodingTheDocumentWasReadIn) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {B("\x82\xA0\x87\x40\xB1"), B("\x82\xA0\x87\x40\xB1!")},
        // Forms of CP932's twins that Windows does not write.
        {B("\xED\x40\x87\x9A\xFA\x4A"), B("\xED\x40\x87\x9A\xFA\x4A!")},
        {B("\xEF\xBB\xBF\xE3\x81\x82"), B("\xEF\xBB\xBF\xE3\x81\x82!")},
        {B("<meta charset=euc-jp>\xA4\xA2"), B("<meta charset=euc-jp>\xA4\xA2!")},
    };
    for (const auto& [original, saved] : cases) {
        put(u"doc.html"_qs, original);
        open(u"doc.html"_qs);
        active().setSelStart(active().length());
        active().type(u"!"_qs);
        choose(u"saveItem"_qs);
        EXPECT_EQ(contentOf(u"doc.html"_qs), saved) << original.toHex().constData();
    }
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(FileCommandsTest, ACharacterTheEncodingCannotHoldIsNeverReplacedSilently) {
    put(u"doc.html"_qs, B("\x82\xA0\n"));
    open(u"doc.html"_qs);
    active().setSelStart(2);
    active().type(u"ab€"_qs);

    messages().answers = {MessageBox::Answer::Cancel};
    choose(u"saveItem"_qs);
    ASSERT_EQ(messages().shown.size(), 1u);
    const auto& question = messages().shown[0];
    EXPECT_TRUE(question.text.contains(u"2 行 3 列"_qs));
    EXPECT_TRUE(question.text.contains(u"「€」(U+20AC)"_qs));
    EXPECT_TRUE(question.text.contains(u"Shift_JIS"_qs));
    EXPECT_EQ(question.style, (ModelMessageBox::Style{MessageBox::Buttons::OkCancel,
                                                      MessageBox::Icon::Exclamation}));
    EXPECT_EQ(question.title, u"Rilo Java －　警告"_qs);
    EXPECT_EQ(contentOf(u"doc.html"_qs), B("\x82\xA0\n"));
    EXPECT_TRUE(document().modified());

    // OK changes the encoding only: the document keeps its line ends.
    messages().answers = {MessageBox::Answer::Ok};
    choose(u"saveItem"_qs);
    EXPECT_EQ(contentOf(u"doc.html"_qs), B("\xE3\x81\x82\nab\xE2\x82\xAC"));
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(doc().format().encoding, encodings::Utf8);
    EXPECT_FALSE(doc().format().bom);
    EXPECT_EQ(messages::formatText(doc().format()), u"UTF-8  LF"_qs);
    active().typeKey(keys::Enter);
    choose(u"saveItem"_qs);
    EXPECT_EQ(contentOf(u"doc.html"_qs), B("\xE3\x81\x82\nab\xE2\x82\xAC\n"));
}

// Bytes that do not decode stand as U+FFFD: the user is told on opening,
// and asked before a save would write U+FFFD in their place.
TEST_F(FileCommandsTest, BytesThatDoNotDecodeAreToldOnOpeningAndAskedAboutBeforeSaving) {
    const QByteArray file = B("\xEF\xBB\xBF<p>\xE6\x97\xA5\xE6\x9C\xAC</p>\r\ncaf\xE9\r\n");
    put(u"a.html"_qs, file);
    open(u"a.html"_qs);
    EXPECT_EQ(active().text(), u"<p>日本</p>\r\ncaf\uFFFD\r\n"_qs);
    EXPECT_EQ(doc().format().encoding, encodings::Utf8);
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(u"1 バイト"_qs))
        << messages().shown[0].text.toStdString();
    EXPECT_TRUE(messages().shown[0].text.contains(u"2 行 4 列目"_qs));

    // Untouched, the byte is written back as it was, with no question.
    active().type(u"x"_qs);
    choose(u"saveItem"_qs);
    EXPECT_EQ(contentOf(u"a.html"_qs), "\xEF\xBB\xBFx" + file.sliced(3));
    EXPECT_EQ(messages().shown.size(), 1u);

    // Its U+FFFD deleted and brought back by undo has no bytes any more: the
    // save asks, and Cancel writes nothing and keeps the document as it was.
    const QByteArray saved = contentOf(u"a.html"_qs);
    active().select(active().text().indexOf(u'\uFFFD'), 1);
    active().pressDelete();
    active().undo();
    messages().answers = {MessageBox::Answer::Cancel};
    choose(u"saveItem"_qs);
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(messages().shown[1].style,
              (ModelMessageBox::Style{MessageBox::Buttons::OkCancel, MessageBox::Icon::Exclamation,
                                      MessageBox::DefaultButton::Second}));
    EXPECT_EQ(contentOf(u"a.html"_qs), saved);
    EXPECT_TRUE(doc().modified());

    // OK writes U+FFFD; the file then holds the text, and the next save asks nothing.
    messages().answers = {MessageBox::Answer::Ok};
    choose(u"saveItem"_qs);
    EXPECT_TRUE(contentOf(u"a.html"_qs).contains("caf\xEF\xBF\xBD"));
    EXPECT_FALSE(doc().modified());
    active().type(u"y"_qs);
    choose(u"saveItem"_qs);
    EXPECT_EQ(messages().shown.size(), 3u);
}

// Files whose text, written in their encoding's own forms, would give other
// bytes: where the text stands untouched the file's bytes come back, where
// it was edited the encoding's own form goes in.
struct KeptBytesCase {
    const char* name;
    QByteArray file;
    QByteArray typedX; // "x" as the encoding writes it, typed at the start
    qsizetype prefix;  // bytes before where "x" goes (a byte-order mark)
    Pos retyped;       // a character that is typed over with itself
    QByteArray afterRetyping;
};

const KeptBytesCase keptBytesCases[] = {
    {"Utf8StrayBytes", B("<meta charset=\"utf-8\">\xE6\x97\xA5 caf\xE9 \xFF\xFE!\r\n"), "x", 0, 27,
     B("<meta charset=\"utf-8\">\xE6\x97\xA5 caf\xEF\xBF\xBD \xFF\xFE!\r\n")},
    {"Cp932BothFormsOfOneCharacter",
     B("<meta charset=\"Shift_JIS\">\xFA\x5C\xED\x40\x87\x9A\xFA\x5B\x81\xE6\r\n"), "x", 0, 27,
     B("<meta charset=\"Shift_JIS\">\xFA\x5C\xFA\x5C\x87\x9A\xFA\x5B\x81\xE6\r\n")},
    {"EucJpJisX0212SharedWithAnotherCode",
     B("<meta charset=\"EUC-JP\">\x8F\xB0\xA9 \x8F\xC2\xDB\r\n"), "x", 0, 23,
     B("<meta charset=\"EUC-JP\">\xF9\xAD \x8F\xC2\xDB\r\n")},
    {"Iso2022JpMixedEscapes", B("<p>\x1B$BF|\x1B(B a \x1B$@K\\\x1B(J b\x1B(B\r\n"), "x", 0, 7,
     B("<p>\x1B$BF|\x1B(B a \x1B$BK\\\x1B(B b\x1B(B\r\n")},
    {"Utf16LoneSurrogate",
     B("\xFF\xFE"
       "a\0\x00\xD8"
       "b\0\r\0\n\0"),
     B("x\0"), 2, 1,
     B("\xFF\xFE"
       "a\0\xFD\xFF"
       "b\0\r\0\n\0")},
};

TEST_F(FileCommandsTest, BytesTheTextWouldNotGiveBackAreKeptWhereTheTextIsUntouched) {
    for (const KeptBytesCase& c : keptBytesCases) {
        SCOPED_TRACE(c.name);
        put(u"k.html"_qs, c.file);
        open(u"k.html"_qs);
        const qsizetype told = messages().shown.size();
        choose(u"saveItem"_qs);
        EXPECT_EQ(contentOf(u"k.html"_qs), c.file) << "saved without an edit";

        active().select(0, 0);
        active().type(u"x"_qs);
        choose(u"saveItem"_qs);
        EXPECT_EQ(contentOf(u"k.html"_qs),
                  c.file.first(c.prefix) + c.typedX + c.file.sliced(c.prefix))
            << "an edit elsewhere";
        EXPECT_EQ(messages().shown.size(), told) << "nothing to ask while every byte comes back";

        put(u"k.html"_qs, c.file);
        open(u"k.html"_qs);
        const QString character = active().textRange(c.retyped, 1);
        active().select(c.retyped, 1);
        active().type(character);
        messages().answers = {MessageBox::Answer::Ok};
        choose(u"saveItem"_qs);
        EXPECT_EQ(contentOf(u"k.html"_qs), c.afterRetyping) << "the character typed over";
        messages().answers.clear();
    }
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheFileAndTheFlagAndSaysWhy) {
    put(u"a.html"_qs, "old");
    open(u"a.html"_qs);
    active().type(u"new "_qs);
    QFile::remove(path(u"a.html"_qs));
    QDir(files.path()).mkdir(u"a.html"_qs); // the file's name is now a folder's

    messages().answers = {MessageBox::Answer::Ok}; // write over what took the file's place
    choose(u"saveItem"_qs);
    EXPECT_TRUE(document().modified());
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_TRUE(messages().shown[1].text.contains(path(u"a.html"_qs)));
    EXPECT_EQ(messages().shown[1].title, u"Rilo Java －　警告"_qs);

    saveAs(u"none/b.html"_qs);
    EXPECT_TRUE(document().modified());
    EXPECT_EQ(document().path(), path(u"a.html"_qs));
    EXPECT_EQ(window().caption(), path(u"a.html"_qs) + Caption);
    EXPECT_EQ(messages().shown.size(), 3u);
}

// Another program writes to the file while the window stays active: a save
// asks before it writes over that, or makes again a file that was removed.
TEST_F(FileCommandsTest, ASaveAsksBeforeWritingOverAnotherProgramsChange) {
    put(u"log.txt"_qs, "one\n");
    open(u"log.txt"_qs);
    active().setSelStart(active().length());
    active().type(u"mine"_qs);
    {
        QFile log(path(u"log.txt"_qs));
        ASSERT_TRUE(log.open(QIODevice::Append));
        log.write("two\nthree\nfour\n");
    }
    const QByteArray appended = "one\ntwo\nthree\nfour\n";

    choose(u"saveItem"_qs);
    ASSERT_EQ(messages().shown.size(), 1u);
    const auto& question = messages().shown[0];
    EXPECT_TRUE(question.text.contains(path(u"log.txt"_qs)));
    EXPECT_TRUE(question.text.contains(u"ほかのプログラムで変更されています"_qs));
    EXPECT_EQ(question.style,
              (ModelMessageBox::Style{MessageBox::Buttons::OkCancel, MessageBox::Icon::Exclamation,
                                      MessageBox::DefaultButton::Second}));
    EXPECT_EQ(contentOf(u"log.txt"_qs), appended);
    EXPECT_TRUE(doc().modified());

    // The save at closing asks too, and Cancel keeps the window open.
    messages().answers = {MessageBox::Answer::Yes, MessageBox::Answer::Cancel};
    EXPECT_FALSE(window().close());
    EXPECT_EQ(messages().shown.size(), 3u);
    EXPECT_EQ(contentOf(u"log.txt"_qs), appended);

    messages().answers = {MessageBox::Answer::Ok};
    choose(u"saveItem"_qs);
    EXPECT_EQ(contentOf(u"log.txt"_qs), "one\nmine");
    EXPECT_FALSE(doc().modified());
    // The editor's own save is no change behind its back.
    active().type(u"x"_qs);
    choose(u"saveItem"_qs);
    EXPECT_EQ(messages().shown.size(), 4u);

    QFile::remove(path(u"log.txt"_qs));
    active().type(u"y"_qs);
    choose(u"saveItem"_qs);
    ASSERT_EQ(messages().shown.size(), 5u);
    EXPECT_TRUE(messages().shown[4].text.contains(u"削除"_qs));
    EXPECT_FALSE(QFile::exists(path(u"log.txt"_qs)));
    messages().answers = {MessageBox::Answer::Ok};
    choose(u"saveItem"_qs);
    EXPECT_EQ(contentOf(u"log.txt"_qs), "one\nminexy");
}

// A disk that fills up during the save: the old file stays, the document
// stays modified so that closing still asks, and the message says why.
TEST_F(FileCommandsTest, ASaveThatFailsAtAnyStepSaysSoWithTheSystemsReason) {
    for (const WriteStep step : {WriteStep::Write, WriteStep::Sync, WriteStep::Commit}) {
        put(u"a.html"_qs, "old");
        // The edits of the step before are given up.
        messages().answers = {MessageBox::Answer::No};
        open(u"a.html"_qs);
        active().type(u"new "_qs);
        messages().shown.clear();
        {
            WriteFault fault(step, ENOSPC);
            choose(u"saveItem"_qs);
        }
        EXPECT_EQ(contentOf(u"a.html"_qs), "old");
        EXPECT_TRUE(document().modified());
        ASSERT_EQ(messages().shown.size(), 1u);
        EXPECT_TRUE(messages().shown[0].text.contains(qt_error_string(ENOSPC)))
            << messages().shown[0].text.toStdString();
        EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList{u"a.html"_qs});
    }
    messages().answers = {MessageBox::Answer::Yes};
    WriteFault fault(WriteStep::Write, ENOSPC);
    EXPECT_FALSE(window().close()) << "a failed save keeps the window open";
}

// What was read is no edit: closing asks nothing until the user edits.
// The first file goes into the untouched new document, each further one
// into a document of its own; a name that cannot be read is told.
TEST_F(FileCommandsTest, ADropOpensEachFileUnmodified) {
    put(u"1.html"_qs, "one");
    put(u"2.html"_qs, "two");
    box(0).dropFiles({path(u"1.html"_qs), path(u"2.html"_qs), path(u"3.html"_qs)});
    ASSERT_EQ(form->documents().count(), 2);
    EXPECT_EQ(form->documents().at(0).box().text(), u"one"_qs);
    EXPECT_EQ(active().text(), u"two"_qs);
    EXPECT_EQ(document().path(), path(u"2.html"_qs));
    EXPECT_FALSE(form->documents().at(0).modified());
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(window().caption(), path(u"2.html"_qs) + Caption);
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(path(u"3.html"_qs)));
    active().type(u"x"_qs);
    EXPECT_TRUE(document().modified());
    EXPECT_FALSE(form->documents().at(0).modified());
}

TEST_F(FileCommandsTest, ADropOfNothingReadableChangesNothing) {
    QDir(files.path()).mkdir(u"folder"_qs);
    active().type(u"work"_qs);
    const Snapshot before = snapshot();
    for (const QStringList& drop :
         {QStringList{}, QStringList{path(u"folder"_qs), path(u"x"_qs)}, QStringList{u""_qs}}) {
        box(0).dropFiles(drop);
        EXPECT_EQ(snapshot(), before) << drop.join(u',').toStdString();
    }
}

TEST_F(FileCommandsTest, TheCommandLineDocumentIsReadIntoBoxZeroUnmodified) {
    put(u"a b.html"_qs, "text");
    startup.files = {path(u"a b.html"_qs)};
    start();
    EXPECT_TRUE(doc().hasPath());
    EXPECT_EQ(box(0).text(), u"text"_qs);
    EXPECT_EQ(document().path(), path(u"a b.html"_qs));
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(window().caption(), path(u"a b.html"_qs) + Caption);
    EXPECT_TRUE(window().close());
    EXPECT_TRUE(messages().shown.empty()) << "nothing to save, nothing asked";
}

// A name for a file still to be made is the document's; what cannot be read
// leaves an empty document without a file, and the user is told why.
TEST_F(FileCommandsTest, ACommandLinePathThatCannotBeReadGivesAnEmptyDocument) {
    QDir(files.path()).mkdir(u"folder"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(u"pipe"_qs)).constData(), 0600), 0);
    struct Case {
        QString name;
        bool named;
        QString told;
    } cases[] = {
        {u"new.html"_qs, true, {}},
        {u"folder"_qs, false, u"フォルダーのため、ファイルとして開けません。"_qs},
        {u"pipe"_qs, false, u"通常のファイルではないため、開けません。"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        startup.files = {path(c.name)};
        messages().shown.clear();
        start();
        EXPECT_EQ(box(0).text(), QString());
        EXPECT_FALSE(doc().modified());
        EXPECT_EQ(doc().hasPath(), c.named);
        EXPECT_EQ(window().caption(), c.named ? path(c.name) + Caption : u"Rilo HTML"_qs);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(messages().shown.empty());
        } else {
            ASSERT_EQ(messages().shown.size(), 1u);
            EXPECT_TRUE(messages().shown[0].text.contains(path(c.name)));
            EXPECT_TRUE(messages().shown[0].text.contains(c.told))
                << messages().shown[0].text.toStdString();
        }
        // Save writes a named document without a question; an unnamed one
        // asks for a name (here the user cancels).
        dialog().answers.push_back(ModelCommonDialog::cancel());
        choose(u"saveItem"_qs);
        EXPECT_EQ(dialog().answers.empty(), !c.named);
        EXPECT_EQ(QFileInfo(path(c.name)).isFile(), c.named);
    }
}

// A file whose name holds bytes that are not UTF-8 (a CP932 name from an
// archive made on Windows) cannot be named by the path the system gives
// for it: every way of opening it is refused with the reason, and nothing
// writes a second file under the decoded name.
TEST_F(FileCommandsTest, ANameNotValidInTheSystemsEncodingIsRefusedWithItsReason) {
    const QByteArray rawName = QFile::encodeName(files.path()) + "/\x82\xA0.html";
    {
        const int fd = ::open(rawName.constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "old", 3), 3);
        ::close(fd);
    }
    const QString decoded = QFile::decodeName(rawName);
    // Names counted as they stand, also one that names no file once decoded.
    const auto entries = [&] {
        QList<QByteArray> names;
        DIR* dir = ::opendir(QFile::encodeName(files.path()).constData());
        while (const dirent* entry = dir ? ::readdir(dir) : nullptr)
            if (entry->d_name[0] != '.')
                names << entry->d_name;
        if (dir)
            ::closedir(dir);
        return names;
    };
    const QString reason = u"表せないバイト"_qs;
    active().type(u"work"_qs);
    const Snapshot before = snapshot();
    const std::function<void()> ways[] = {
        [&] {
            dialog().answers.push_back(ModelCommonDialog::choose(decoded));
            choose(u"openItem"_qs);
        },
        [&] { box(0).dropFiles({decoded}); },
        [&] {
            dialog().answers.push_back(ModelCommonDialog::choose(decoded));
            choose(u"saveAsItem"_qs);
        },
    };
    messages().answers = {MessageBox::Answer::No, MessageBox::Answer::No};
    for (const auto& way : ways) {
        messages().shown.clear();
        way();
        ASSERT_FALSE(messages().shown.empty());
        EXPECT_TRUE(messages().shown.back().text.contains(reason))
            << messages().shown.back().text.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(entries().size(), 1);

    startup.files = {decoded};
    messages().shown.clear();
    start();
    EXPECT_FALSE(doc().hasPath()) << "Save must not write to the decoded name";
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(reason));
    EXPECT_EQ(entries().size(), 1);
    const int fd = ::open(rawName.constData(), O_RDONLY);
    char bytes[8] = {};
    EXPECT_EQ(::read(fd, bytes, sizeof bytes), 3);
    ::close(fd);
    EXPECT_EQ(QByteArray(bytes), "old");
    ::unlink(rawName.constData());
}

// A refusal names its cause, and says that a new document starts only when
// one does: at start, not when the file read again fails under edits kept.
TEST_F(FileCommandsTest, AFileTooLargeIsRefusedWithTheLimit) {
    const QString big = put(u"big.html"_qs, "small");
    startup.files = {big};
    start();
    ASSERT_EQ(box(0).text(), u"small"_qs);
    ASSERT_TRUE(QFile::resize(big, qint64(64) << 30)); // sparse: no disk taken
    box(0).type(u"edit "_qs);
    messages().answers = {MessageBox::Answer::Yes};
    tk.active = nullptr;
    window().activate(); // read again: the file changed
    ASSERT_EQ(messages().shown.size(), 2u);
    const QString kept = messages().shown[1].text;
    EXPECT_TRUE(kept.contains(
        u"ファイルが大きすぎるため、開けません（64.0 GB）。開けるのは 1.0 GB までです。"_qs))
        << kept.toStdString();
    EXPECT_FALSE(kept.contains(u"新しい文書"_qs));
    EXPECT_FALSE(kept.contains(u"権限"_qs));
    EXPECT_EQ(box(0).text(), u"edit small"_qs);

    messages().shown.clear();
    start();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(u"大きすぎる"_qs));
    EXPECT_TRUE(messages().shown[0].text.endsWith(u"新しい文書で始めます。"_qs));
    EXPECT_EQ(box(0).text(), QString());
}

// ---- The save question -----------------------------------------------------

TEST_F(FileCommandsTest, ClosingAnUnmodifiedDocumentAsksNothing) {
    EXPECT_TRUE(window().close());
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(FileCommandsTest, TheSaveQuestionIsAskedAsWritten) {
    active().type(u"x"_qs);
    messages().answers = {MessageBox::Answer::Cancel};
    choose(u"exitItem"_qs);
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].text,
              u"製作中のファイルは保存されていません。\nファイルを保存しますか？"_qs);
    EXPECT_EQ(messages().shown[0].style, (ModelMessageBox::Style{MessageBox::Buttons::YesNoCancel,
                                                                 MessageBox::Icon::Exclamation}));
    EXPECT_EQ(messages().shown[0].title, u"Rilo Java －　警告"_qs);
}

TEST_F(FileCommandsTest, TheAnswerDecidesWhetherTheWindowCloses) {
    struct Case {
        const char* name;
        bool hasPath;
        std::vector<MessageBox::Answer> answers;
        bool saveAsCancelled;
        bool closes;
        QByteArray file;
    };
    const Case cases[] = {
        {"Cancel", true, {MessageBox::Answer::Cancel}, false, false, "old"},
        {"No", true, {MessageBox::Answer::No}, false, true, "old"},
        {"YesWithPath", true, {MessageBox::Answer::Yes}, false, true, "xold"},
        {"YesThenSaveAs", false, {MessageBox::Answer::Yes}, false, true, "x"},
        {"YesThenSaveAsCancelled", false, {MessageBox::Answer::Yes}, true, false, "<missing>"},
    };
    for (const Case& c : cases) {
        start();
        QFile::remove(path(u"a.html"_qs));
        if (c.hasPath) {
            put(u"a.html"_qs, "old");
            open(u"a.html"_qs);
        }
        active().type(u"x"_qs);
        messages().answers.assign(c.answers.begin(), c.answers.end());
        dialog().answers.push_back(c.saveAsCancelled
                                       ? ModelCommonDialog::cancel()
                                       : ModelCommonDialog::choose(path(u"a.html"_qs)));
        EXPECT_EQ(window().close(), c.closes) << c.name;
        EXPECT_EQ(contentOf(u"a.html"_qs), c.file) << c.name;
        EXPECT_EQ(doc().modified(), !(c.closes && c.answers[0] == MessageBox::Answer::Yes))
            << c.name;
    }
}

// New and Open, from the menu or the toolbar, ask over edits as closing
// does: Yes saves first, No goes on, Cancel keeps everything.
// Nothing is replaced, so nothing is asked: the edited document stays in
// its place beside the new one.
TEST_F(FileCommandsTest, NewOpenAndADropKeepTheEditedDocumentBesideTheNewOne) {
    struct Command {
        const char* name;
        std::function<void()> run;
        QString textAfter;
    };
    const Command commands[] = {
        {"New item", [this] { choose(u"newItem"_qs); }, FileCommands::Skeleton},
        {"New button", [this] { ui.clickButton(u"newButton"_qs); }, FileCommands::Skeleton},
        {"Open item", [this] { choose(u"openItem"_qs); }, u"other"_qs},
        {"Open button", [this] { ui.clickButton(u"openButton"_qs); }, u"other"_qs},
        {"Drop", [this] { box(0).dropFiles({path(u"other.html"_qs)}); }, u"other"_qs},
    };
    put(u"other.html"_qs, "other");
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        start();
        put(u"a.html"_qs, "old");
        open(u"a.html"_qs);
        active().type(u"x"_qs);
        messages().shown.clear();
        dialog().answers.push_back(ModelCommonDialog::choose(path(u"other.html"_qs)));
        c.run();
        EXPECT_TRUE(messages().shown.empty());
        ASSERT_EQ(form->documents().count(), 2);
        EXPECT_EQ(active().text(), c.textAfter);
        EXPECT_EQ(form->documents().at(0).box().text(), u"xold"_qs);
        EXPECT_TRUE(form->documents().at(0).modified());
        EXPECT_EQ(contentOf(u"a.html"_qs), "old");
    }
}

// Close asks about its own document: Cancel, and Yes that could not save
// (Save As cancelled), keep it.
TEST_F(FileCommandsTest, CloseAsksForItsDocumentAndKeepsItUnlessToldSo) {
    const struct {
        MessageBox::Answer answer;
        int documentsLeft;
        QByteArray file;
    } cases[] = {{MessageBox::Answer::Cancel, 2, "old"},
                 {MessageBox::Answer::Yes, 1, "xold"},
                 {MessageBox::Answer::No, 1, "old"}};
    put(u"b.html"_qs, "b");
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        start();
        put(u"a.html"_qs, "old");
        open(u"b.html"_qs);
        open(u"a.html"_qs);
        active().type(u"x"_qs);
        messages().shown.clear();
        messages().answers = {c.answer};
        choose(u"closeItem"_qs);
        ASSERT_EQ(messages().shown.size(), 1u);
        EXPECT_EQ(messages().shown[0].text, messages::saveQuestion());
        EXPECT_EQ(form->documents().count(), c.documentsLeft);
        EXPECT_EQ(contentOf(u"a.html"_qs), c.file);
        if (c.documentsLeft == 1) {
            EXPECT_EQ(document().path(), path(u"b.html"_qs));
        }
    }
    // A new document without a file: Yes asks where, and Cancel there keeps it.
    start();
    active().type(u"unsaved"_qs);
    messages().answers = {MessageBox::Answer::Yes};
    dialog().answers.push_back(ModelCommonDialog::cancel());
    choose(u"closeItem"_qs);
    EXPECT_EQ(dialog().kinds(), QStringList{u"save"_qs});
    EXPECT_EQ(active().text(), u"unsaved"_qs);
    EXPECT_TRUE(document().modified());
    // Closing the last document (its edits let go) leaves a new, empty one.
    messages().answers = {MessageBox::Answer::No};
    choose(u"closeItem"_qs);
    EXPECT_EQ(form->documents().count(), 1);
    EXPECT_TRUE(document().untouched());
    EXPECT_EQ(active().text(), QString());
}

// The window's closing asks for each modified document, shown as it is
// asked about; Cancel at any of them keeps the window and every document.
TEST_F(FileCommandsTest, ClosingTheWindowAsksForEachModifiedDocument) {
    put(u"a.html"_qs, "a");
    put(u"b.html"_qs, "b");
    put(u"c.html"_qs, "c");
    open(u"a.html"_qs);
    active().type(u"x"_qs);
    open(u"b.html"_qs);
    open(u"c.html"_qs);
    active().type(u"y"_qs);
    messages().answers = {MessageBox::Answer::No, MessageBox::Answer::Cancel};
    EXPECT_FALSE(window().close());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(form->documents().count(), 3);
    EXPECT_TRUE(form->documents().at(0).modified());
    EXPECT_TRUE(form->documents().at(2).modified());
    EXPECT_EQ(document().path(), path(u"c.html"_qs)) << "the one asked about is shown";

    messages().shown.clear();
    messages().answers = {MessageBox::Answer::Yes, MessageBox::Answer::Yes};
    EXPECT_TRUE(window().close());
    EXPECT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(contentOf(u"a.html"_qs), "xa");
    EXPECT_EQ(contentOf(u"c.html"_qs), "yc");
}

TEST_F(FileCommandsTest, YesClosesOnlyWhenTheSaveSucceeded) {
    put(u"a.html"_qs, "old");
    open(u"a.html"_qs);
    active().type(u"x"_qs);
    QFile::remove(path(u"a.html"_qs));
    QDir(files.path()).mkdir(u"a.html"_qs);
    // Yes to saving, OK to writing over what took the file's place.
    messages().answers = {MessageBox::Answer::Yes, MessageBox::Answer::Ok};
    EXPECT_FALSE(window().close());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(messages().shown.size(), 3u) << "the failure is told";
    EXPECT_TRUE(document().modified());
}

} // namespace
} // namespace rilo::test
