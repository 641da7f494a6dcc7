// A document that no box shows gives its style bytes back, and is coloured
// exactly as before once it is shown again.
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"
#include "ui/EditorWindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using B = QsciScintillaBase;

// Tags, an attribute, a comment, a style block and a script: every lexer
// state that a restyling from the start has to reach again.
QByteArray page(int paragraphs) {
    QByteArray text = "<!DOCTYPE html>\n<html><head><style>\np { color: red; } /* c */\n"
                      "</style><script>var x = \"<p>\";</script></head><body>\n";
    for (int i = 0; i < paragraphs; ++i)
        text += "<p class=\"n" + QByteArray::number(i) + "\">text <!-- note --> &amp; more</p>\n";
    return text + "</body></html>\n";
}

class StyleBytesQtTest : public ::testing::Test {
protected:
    qt::QtToolkit tk;
    QTemporaryDir dir;
    EditorWindow form{tk, Startup{{}, dir.path(), dir.path(), {}, {}}};

    void SetUp() override {
        form.load();
        form.show();
        QCoreApplication::processEvents();
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    }
    qt::ScintillaBox& widget(int document) {
        return *dynamic_cast<qt::QtEditBox&>(form.documents().at(document).boxes().plain()).w;
    }
    // The style byte of every byte of the text, the whole text coloured.
    QByteArray styles(int document) {
        widget(document).send(B::SCI_COLOURISE, 0, -1);
        return stylesNow(document, widget(document).send(B::SCI_GETLENGTH));
    }
    // The style bytes of the first `count` bytes as they are, coloured only
    // as far as drawing the box has needed.
    QByteArray drawnStyles(int document, long count) {
        widget(document).viewport()->repaint();
        return stylesNow(document, count);
    }
    QByteArray stylesNow(int document, long count) {
        QByteArray all;
        for (long pos = 0; pos < count; ++pos)
            all += char(widget(document).send(B::SCI_GETSTYLEAT, pos));
        return all;
    }
};

TEST_F(StyleBytesQtTest, AHiddenDocumentHoldsNoStyleBytesAndIsColouredAsBeforeWhenShown) {
    form.openFiles({write(QStringLiteral("a.html"), page(400))});
    const QByteArray before = styles(0);
    ASSERT_NE(before.count(char(0)), before.size()) << "the page is coloured";

    form.openFiles({write(QStringLiteral("b.html"), page(3))});
    ASSERT_EQ(form.documents().count(), 2);
    EXPECT_FALSE(widget(0).holdsStyleBytes());
    EXPECT_TRUE(widget(1).holdsStyleBytes());

    form.documents().setCurrent(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget(0).holdsStyleBytes());
    EXPECT_FALSE(widget(1).holdsStyleBytes());
    // Drawing colours what it shows, from the start of the text.
    EXPECT_EQ(drawnStyles(0, 400), before.left(400));
    EXPECT_EQ(styles(0), before);
}

// An edit that reaches a document while it is hidden (a replace in files)
// leaves its style bytes as long as its text once it is shown again.
TEST_F(StyleBytesQtTest, ADocumentEditedWhileHiddenIsColouredAsAFreshCopyOfItsText) {
    form.openFiles({write(QStringLiteral("a.html"), page(50))});
    form.openFiles({write(QStringLiteral("b.html"), page(3))});
    TextBox& hidden = form.documents().at(0).boxes().plain();
    hidden.replaceUtf8(0, 0, "<b>new</b><!-- x -->\n");
    hidden.replaceUtf8(hidden.utf8().size() - 10, hidden.utf8().size(), "</i>");
    const QByteArray edited = hidden.utf8().toByteArray();

    form.openFiles({write(QStringLiteral("c.html"), edited)});
    const QByteArray fresh = styles(2);
    form.documents().setCurrent(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(styles(0), fresh);
}

} // namespace
} // namespace rilo
