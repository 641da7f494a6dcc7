#include "files/FileCommands.h"
#include "platform/qt/QtToolkit.h"
#include "support/Bytes.h"
#include "ui/EditorWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using test::B;

// A document read from the command line into the real editing box and saved
// back through it.
class RealBoxDocuments : public ::testing::Test {
protected:
    QByteArray roundTrip(const QByteArray& original, QString* boxText = nullptr) {
        const QString path = dir.filePath(u"doc.html"_qs);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(original);
        out.close();

        Startup startup;
        startup.files = {path};
        startup.programFolder = dir.path();
        startup.userConfigFolder = dir.filePath(u"config"_qs);
        EditorWindow form(toolkit, startup);
        form.load();
        if (boxText)
            *boxText = form.document.box().text();
        EXPECT_TRUE(form.files.save());

        QFile in(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }

    QTemporaryDir dir;
    qt::QtToolkit toolkit;
};

TEST_F(RealBoxDocuments, Cp932ComesBackByteForByteWithOneMoreLine) {
    const QByteArray original = B("<p>\x82\xA0\xB1\x87\x40\x87\x54\xFA\x40\xFB\xFC</p>\r\n"
                                  "nul:\0:lf\n:\r\n");
    QString text;
    EXPECT_EQ(roundTrip(original, &text), original + "\r\n");
    EXPECT_EQ(text, u"<p>あｱ①Ⅰⅰ髙</p>\r\nnul:\u0000:lf\n:\r\n"_qs);
}

TEST_F(RealBoxDocuments, LoneCrsAndCharactersBeyondTheBasicPlaneSurvive) {
    const QByteArray original = B("\xF0\x9F\x98\x80 a\rb\r\n\xE3\x81\x82");
    EXPECT_EQ(roundTrip(original), B("\xF0\x9F\x98\x80 a\r\nb\r\n\xE3\x81\x82\r\n\r\n"));
}

TEST_F(RealBoxDocuments, ALargeDocumentKeepsEveryLine) {
    QByteArray original;
    for (int i = 0; i < 200000; ++i)
        original += "<td>\x83\x65\x83\x58\x83\x67</td>\r\n";
    EXPECT_EQ(roundTrip(original), original + "\r\n");
}

} // namespace
} // namespace rilo
