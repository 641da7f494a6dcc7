/*
 * Drives the editor window on the Qt toolkit to check that documents read from disk and saved back
 * through the real editing box keep their bytes. Each test writes bytes to the one file doc.html
 * in a temporary folder with put, reads it into the current document, then acts through key
 * clicks, the clipboard or menu items chosen by object name. It then saves through the menu, or
 * reads the box's bytes, and compares them with what is expected. Because put always rewrites the
 * same path, each case replaces the file the case before it left.
 */
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"
#include "support/Bytes.h"
#include "support/QtEditorDriver.h"
#include "ui/EditorWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using Ui = test::QtEditorDriver;

using test::B;

// Sets the program folder to the temporary folder and the user configuration folder to its config
// subfolder. Every other Startup field keeps its default.
Startup startupIn(const QTemporaryDir& dir) {
    Startup startup;
    startup.programFolder = dir.path();
    startup.userConfigFolder = dir.filePath(u"config"_qs);
    return startup;
}

// Documents read into the real editing box and saved back through it.
class RealBoxDocuments : public ::testing::Test {
protected:
    // The QFile closes when it leaves scope, so the bytes are flushed by the time the caller reads
    // the path.
    QString put(const QByteArray& bytes) {
        const QString path = dir.filePath(u"doc.html"_qs);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    QByteArray contentOf(const QString& path) {
        QFile in(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }
    // A reference dynamic_cast throws std::bad_cast if the current box is not a QtEditBox.
    qt::QtEditBox& box() { return dynamic_cast<qt::QtEditBox&>(form.documents().current().box()); }
    // Saves through the menu: true when the save went through and wrote the
    // file anew.
    bool save(const QString& path) {
        // The 20 ms pause gives the rewritten file's timestamp room to pass before, so only a save
        // that really rewrote the file returns true.
        const QDateTime before = QFileInfo(path).lastModified();
        QTest::qSleep(20);
        Ui::choose(QStringLiteral("saveItem"));
        return !form.documents().current().modified() && QFileInfo(path).lastModified() > before;
    }

    // Members are built in declaration order, so dir exists before startupIn(dir) runs for form.
    QTemporaryDir dir;
    qt::QtToolkit toolkit;
    EditorWindow form{toolkit, startupIn(dir)};
};

// Opened and saved with no edit, every file comes back byte for byte.
TEST_F(RealBoxDocuments, ComeBackByteForByte) {
    // 200000 rows of 17 bytes each (4 + 6 + 5 + 2) give a 3,400,000-byte file.
    QByteArray large;
    for (int i = 0; i < 200000; ++i)
        large += "<td>\x83\x65\x83\x58\x83\x67</td>\r\n";
    const std::pair<const char*, QByteArray> files[] = {
        {"CrLf", B("<p>one</p>\r\n<p>two</p>\r\n")},
        {"Lf", B("<p>one</p>\n<p>two</p>\n")},
        {"Cr", B("<p>one</p>\r<p>two</p>\r")},
        {"Mixed", B("a\nb\r\nc\rd\n")},
        {"NoFinalLineEnd", B("a\nb")},
        {"Empty", B("")},
        {"Utf8Mark", B("\xEF\xBB\xBF<p>\xE6\x97\xA5</p>\n")},
        {"Cp932", B("<p>\x82\xA0\xB1\x87\x40\x87\x54\xFA\x40\xFB\xFC</p>\r\nnul:\0:lf\n:\r\n")},
        {"EucJpDeclared", B("<meta charset=\"euc-jp\">\n<p>\xC6\xFC\xCB\xDC</p>\n")},
        {"BeyondTheBasicPlane", B("\xF0\x9F\x98\x80 a\rb\r\n\xE3\x81\x82")},
        {"Large", large},
    };
    // The window is loaded once, and every case reads into the same current document.
    form.load();
    for (const auto& [name, bytes] : files) {
        const QString path = put(bytes);
        // The case name is streamed so a failure says which file it came from.
        ASSERT_TRUE(form.documents().current().read(path)) << name;
        EXPECT_TRUE(save(path)) << name;
        // EXPECT_TRUE on == prints only the name on failure, not the bytes, which can be megabytes
        // long.
        EXPECT_TRUE(contentOf(path) == bytes) << name;
    }
}

// Bytes that the text would not give back stay on it in the real box: typed
// before them they come back, typed over they take the encoding's own form.
TEST_F(RealBoxDocuments, KeepTheBytesTheirTextWouldNotGiveBack) {
    // retyped is a position in the box's text; afterRetyping is the file expected once the
    // character there has been written over itself.
    struct Case {
        const char* name;
        QByteArray file;
        Pos retyped; // -1: typing over it would ask first
        QByteArray afterRetyping;
    };
    const Case cases[] = {
        {"Utf8StrayBytes", B("<meta charset=\"utf-8\">\xE6\x97\xA5 caf\xE9 \xFF\xFE!\r\n"), -1, {}},
        {"Cp932BothForms",
         B("<meta charset=\"Shift_JIS\">\xFA\x5C\xED\x40\x87\x9A\xFA\x5B\x81\xE6"), 29,
         B("<meta charset=\"Shift_JIS\">\xFA\x5C\xED\x40\x87\x9A\x87\x9A\x87\x9A")},
        {"EucJpJisX0212", B("<meta charset=\"EUC-JP\">\x8F\xB0\xA9 \x8F\xC2\xDB\r\n"), 23,
         B("<meta charset=\"EUC-JP\">\xF9\xAD \x8F\xC2\xDB\r\n")},
        {"Iso2022JpEscapes", B("<p>\x1B$BF|\x1B(B a \x1B$@K\\\x1B(J b\x1B(B\r\n"), 7,
         B("<p>\x1B$BF|\x1B(B a \x1B$BK\\\x1B(B b\x1B(B\r\n")},
    };
    form.load();
    form.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = put(c.file);
        ASSERT_TRUE(form.documents().current().read(path));
        // A real key click at position 0 puts x before everything, so the saved file must be "x"
        // followed by the original bytes, untouched.
        box().setSelStart(0);
        QTest::keyClicks(box().w, u"x"_qs);
        EXPECT_TRUE(save(path));
        EXPECT_EQ(contentOf(path), "x" + c.file);
        if (c.retyped < 0)
            continue;
        // put rewrites the original bytes, so retyping starts from the unedited file and not from
        // the x-prefixed one.
        ASSERT_TRUE(form.documents().current().read(put(c.file)));
        // The text of length 1 at c.retyped replaces itself, so the text is unchanged while the
        // range is rewritten, and the save shows the form the encoding gives it.
        const QString character = box().textRange(c.retyped, 1);
        box().select(c.retyped, 1);
        box().setSelText(character);
        EXPECT_TRUE(save(path));
        EXPECT_EQ(contentOf(path), c.afterRetyping);
    }
}

// Enter, a paste and the line-break pass give new lines the document's line end.
TEST_F(RealBoxDocuments, NewLinesTakeTheDocumentsLineEnd) {
    form.load();
    form.show();
    // Enter at position 1 inserts the file's own line end, e.g. "a\r\nb" becomes "a\r\n\r\nb".
    const std::pair<QByteArray, QByteArray> cases[] = {
        {B("a\nb"), B("a\n\nb")},
        {B("a\r\nb"), B("a\r\n\r\nb")},
        {B("a\rb"), B("a\r\rb")},
    };
    for (const auto& [file, afterEnter] : cases) {
        ASSERT_TRUE(form.documents().current().read(put(file)));
        box().setSelStart(1);
        QTest::keyClick(box().w, Qt::Key_Return);
        EXPECT_EQ(box().utf8().toByteArray(), afterEnter);
    }

    ASSERT_TRUE(form.documents().current().read(put(B("<p>a\n"))));
    box().setSelStart(box().length());
    // A paste mixing CRLF and CR at the end of an LF document comes in with LF only: "x\r\ny\rz"
    // becomes "x\ny\nz".
    QApplication::clipboard()->setText(u"x\r\ny\rz"_qs);
    box().w->paste();
    EXPECT_EQ(box().utf8().toByteArray(), B("<p>a\nx\ny\nz"));

    ASSERT_TRUE(form.documents().current().read(put(B("one\ntwo\r\n<p>\nfour"))));
    // The expected result puts "<br>" before the LF and CRLF ends of the first two lines, leaves
    // the "<p>" line and the last line as they are, and keeps each line's own end.
    Ui::choose(QStringLiteral("lineBreakTagsItem"));
    EXPECT_EQ(box().utf8().toByteArray(), B("one<br>\ntwo<br>\r\n<p>\nfour"));
}

} // namespace
} // namespace rilo
