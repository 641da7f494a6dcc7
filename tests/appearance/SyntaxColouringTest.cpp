// Which language a document is coloured as, and token colours that stay
// readable on the user's background.
#include "appearance/SyntaxColouring.h"
#include "platform/model/ModelTextBox.h"
#include "support/ModelWorkspace.h"

#include <gtest/gtest.h>

namespace rilo {
namespace {

TEST(SyntaxFor, ChoosesByExtensionThenByHowTheTextStarts) {
    const struct {
        const char* path;
        const char* head;
        Syntax expected;
    } table[] = {
        {"/w/index.html", "", Syntax::Html},
        {"/w/INDEX.HTM", "plain", Syntax::Html},
        {"/w/a.xhtml", "", Syntax::Html},
        {"/w/a.php", "", Syntax::Html},
        {"/w/a.jsp", "", Syntax::Html},
        {"/w/Main.java", "<html>", Syntax::Java},
        {"/w/site.CSS", "<html>", Syntax::Css},
        {"/w/app.js", "", Syntax::JavaScript},
        {"/w/mod.mjs", "", Syntax::JavaScript},
        {"/w/notes.txt", "plain text", Syntax::None},
        {"/w/notes.txt", "  \r\n<!DOCTYPE html>", Syntax::Html},
        {"", "\xEF\xBB\xBF<html lang=ja>", Syntax::Html},
        {"", "<HEAD>", Syntax::Html},
        {"", "<!-- a page -->", Syntax::Html},
        {"", "<?php echo 1; ?>", Syntax::Html},
        {"", "<?xml version=\"1.0\"?>\n<html xmlns=\"x\">", Syntax::Html},
        {"", "<?xml version=\"1.0\"?>\n<config/>", Syntax::None},
        {"", "<p>a paragraph", Syntax::None},
        {"/w/archive.html.bak", "", Syntax::None},
        {"/w/html", "", Syntax::None},
    };
    for (const auto& row : table)
        EXPECT_EQ(syntaxFor(QString::fromUtf8(row.path), QString::fromUtf8(row.head)), row.expected)
            << row.path << " | " << row.head;
}

// On dark, light and middle backgrounds, every token stands out from the
// background and from the plain text, and the kinds differ from each other.
TEST(SyntaxColoursFor, EveryTokenIsReadableOnDarkAndLightBackgrounds) {
    const struct {
        Color text, back;
    } table[] = {
        {0x00FF00, 0xFFFFFF}, // the design colours: green on white
        {0xDDDDDD, 0x1E1E1E}, // light grey on near black
        {0xFFFFFF, 0x000000}, {0x000000, 0x808080},
        {0x202020, 0xE0F0FF}, // a pale yellow page (0xBBGGRR)
        {0xF0F0F0, 0x602000}, // on dark blue
    };
    for (const auto& row : table) {
        const SyntaxColours c = syntaxColoursFor(row.text, row.back);
        EXPECT_EQ(c.text, row.text);
        EXPECT_EQ(c.back, row.back);
        const Color tokens[] = {c.tag,     c.attribute, c.string, c.comment,
                                c.keyword, c.number,    c.entity};
        for (Color t : tokens) {
            EXPECT_GE(contrastRatio(t, row.back), MinContrast)
                << std::hex << t << " on " << row.back;
            EXPECT_NE(t, row.text);
        }
        EXPECT_NE(c.tag, c.comment);
        EXPECT_NE(c.tag, c.attribute);
        EXPECT_NE(c.string, c.comment);
    }
}

TEST(ContrastRatio, RunsFromOneToTwentyOne) {
    EXPECT_NEAR(contrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0x123456, 0x123456), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0x767676, 0xFFFFFF), 4.54, 0.01);
}

TEST(SyntaxColouring, GivesBothBoxesTheLanguageAndTheActiveBoxsColours) {
    test::ModelWorkspace documents;
    Document& document = documents.workspace.current();
    ModelTextBox& plain = documents.plain();
    ModelTextBox& wrapped = documents.wrapped();
    for (TextBox* b : document.boxes().both()) {
        b->setForeColor(0xEEEEEE);
        b->setBackColor(0x101010);
    }
    plain.setText(QStringLiteral("<html><body>"));
    // The colouring follows the document's file.
    SyntaxColouring colouring(documents.workspace);
    document.setPath(QStringLiteral("/w/notes.txt"));
    for (ModelTextBox* b : {&plain, &wrapped}) {
        EXPECT_EQ(b->syntax(), Syntax::Html);
        EXPECT_EQ(b->syntaxColours, syntaxColoursFor(0xEEEEEE, 0x101010));
        EXPECT_FALSE(b->lineNumbersShown());
    }
    document.setPath(QStringLiteral("/w/Main.java"));
    EXPECT_EQ(wrapped.syntax(), Syntax::Java);

    // Past the bounds, a page is shown in one colour: the whole text, or a
    // line of it, as in a minified page; a line just within is coloured.
    plain.setText(QStringLiteral("<html>") + QString(LargestColouredDocument, u'x'));
    document.setPath(QStringLiteral("/w/page.html"));
    EXPECT_EQ(wrapped.syntax(), Syntax::None);
    const QString line = QStringLiteral("<p>") + QString(LongestColouredLine - 5, u'x');
    for (const QString& lineEnd : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        plain.setText(QStringLiteral("<html>\n") + line + lineEnd + QStringLiteral("</html>"));
        document.setPath(QStringLiteral("/w/page.html"));
        EXPECT_EQ(wrapped.syntax(), Syntax::Html) << lineEnd.size();
    }
    plain.setText(QStringLiteral("<html>\n") + line + QStringLiteral("xx\n</html>"));
    document.setPath(QStringLiteral("/w/page.html"));
    EXPECT_EQ(wrapped.syntax(), Syntax::None);
    plain.setText(line + QStringLiteral("xxx"));
    document.setPath(QStringLiteral("/w/page.html"));
    EXPECT_EQ(wrapped.syntax(), Syntax::None);

    colouring.setColouringOn(false);
    colouring.setLineNumbersOn(true);
    colouring.applyToAll();
    for (ModelTextBox* b : {&plain, &wrapped}) {
        EXPECT_EQ(b->syntax(), Syntax::None);
        EXPECT_TRUE(b->lineNumbersShown());
    }
}

} // namespace
} // namespace rilo
