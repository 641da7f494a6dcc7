#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"
#include "support/Bytes.h"
#include "ui/EditorWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using test::B;

Startup startupIn(const QTemporaryDir& dir) {
    Startup startup;
    startup.programFolder = dir.path();
    startup.userConfigFolder = dir.filePath(u"config"_qs);
    return startup;
}

// Documents read into the real editing box and saved back through it.
class RealBoxDocuments : public ::testing::Test {
protected:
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
    qt::QtEditBox& box() { return dynamic_cast<qt::QtEditBox&>(form.document.box()); }

    QTemporaryDir dir;
    qt::QtToolkit toolkit;
    EditorWindow form{toolkit, startupIn(dir)};
};

// Opened and saved with no edit, every file comes back byte for byte.
TEST_F(RealBoxDocuments, ComeBackByteForByte) {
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
    form.load();
    for (const auto& [name, bytes] : files) {
        const QString path = put(bytes);
        ASSERT_TRUE(form.document.read(path)) << name;
        EXPECT_TRUE(form.files.save()) << name;
        EXPECT_TRUE(contentOf(path) == bytes) << name;
    }
}

// Enter, a paste and the line-break pass give new lines the document's line end.
TEST_F(RealBoxDocuments, NewLinesTakeTheDocumentsLineEnd) {
    form.load();
    form.show();
    const std::pair<QByteArray, QByteArray> cases[] = {
        {B("a\nb"), B("a\n\nb")},
        {B("a\r\nb"), B("a\r\n\r\nb")},
        {B("a\rb"), B("a\r\rb")},
    };
    for (const auto& [file, afterEnter] : cases) {
        ASSERT_TRUE(form.document.read(put(file)));
        box().setSelStart(1);
        QTest::keyClick(box().w, Qt::Key_Return);
        EXPECT_EQ(box().utf8().toByteArray(), afterEnter);
    }

    ASSERT_TRUE(form.document.read(put(B("<p>a\n"))));
    box().setSelStart(box().length());
    QApplication::clipboard()->setText(u"x\r\ny\rz"_qs);
    box().w->paste();
    EXPECT_EQ(box().utf8().toByteArray(), B("<p>a\nx\ny\nz"));

    ASSERT_TRUE(form.document.read(put(B("one\ntwo\r\n<p>\nfour"))));
    form.lineBreakTagsItem->trigger();
    EXPECT_EQ(box().utf8().toByteArray(), B("one<br>\ntwo<br>\r\n<p>\nfour"));
}

} // namespace
} // namespace rilo
