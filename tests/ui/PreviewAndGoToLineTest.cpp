// Showing the document in the browser, and going to a line, on the model
// toolkit.
#include "files/BrowserPreview.h"
#include "support/EditorFixture.h"
#include "ui/GoToLineDialog.h"

#include <QFile>

namespace rilo::test {
namespace {

class PreviewTest : public EditorFixture {
protected:
    QString saveAs(const QString& name) {
        const QString path = programDir.filePath(name);
        dialog().answers.push_back(ModelCommonDialog::choose(path));
        form->saveAsItem->trigger();
        return path;
    }
    const QList<QUrl>& opened() { return tk.programs_.openedUrls; }
};

TEST_F(PreviewTest, ASavedDocumentIsShownFromItsFileWithoutAQuestion) {
    const QString path = saveAs(QStringLiteral("page one.html"));
    form->previewItem->trigger();
    EXPECT_TRUE(messages().shown.empty());
    ASSERT_EQ(opened().size(), 1);
    EXPECT_EQ(opened()[0], QUrl::fromLocalFile(path));
}

TEST_F(PreviewTest, AModifiedDocumentIsSavedFirstOrNotShownAtAll) {
    const QString path = saveAs(QStringLiteral("page.html"));
    active().type(QStringLiteral("new"));

    messages().answers = {MessageBox::Answer::Cancel};
    form->previewItem->trigger();
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(form->document().modified());
    EXPECT_EQ(messages().shown.back().text, BrowserPreview::saveFirstQuestion());

    messages().answers = {MessageBox::Answer::Ok};
    form->previewItem->trigger();
    ASSERT_EQ(opened().size(), 1);
    EXPECT_FALSE(form->document().modified());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("new"));
}

// A document never saved asks for a name through Save As; Cancel there shows
// nothing.
TEST_F(PreviewTest, AnUnsavedDocumentNeedsAName) {
    messages().answers = {MessageBox::Answer::Ok};
    form->previewItem->trigger(); // no answer for the dialog: Cancel
    EXPECT_EQ(dialog().kinds(), QStringList{"save"});
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(PreviewTest, ABrowserThatCannotStartIsSaidAndAGoneFileToo) {
    const QString path = saveAs(QStringLiteral("page.html"));
    tk.programs_.openSucceeds = false;
    form->previewItem->trigger();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].text, BrowserPreview::browserFailed(path));

    QFile::remove(path);
    tk.programs_.openSucceeds = true;
    form->previewItem->trigger();
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(messages().shown[1].text, BrowserPreview::fileGone(path));
    EXPECT_EQ(opened().size(), 1); // only the attempt that failed
}

class GoToLineTest : public EditorFixture {
protected:
    GoToLineDialog& dialog() { return form->goToLineDialog; }
    void goTo(const QString& typed) {
        form->goToLineItem->trigger();
        dialog().lineBox->setText(typed);
        dialog().goButton->click();
    }
};

TEST_F(GoToLineTest, OpensWithTheCaretsLineAndGoesToTheStartOfTheTypedOne) {
    active().setText(QStringLiteral("one\r\ntwo\nthree\rfour"));
    active().setSelStart(6);
    form->goToLineItem->trigger();
    ASSERT_TRUE(dialog().window->isVisible());
    EXPECT_EQ(dialog().lineBox->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog().lineBox->selLength(), 1);
    EXPECT_EQ(dialog().prompt->caption(), GoToLineDialog::promptFor(4));
    EXPECT_EQ(dialog().lineBox->accessibleName(), QStringLiteral("行番号"));

    dialog().lineBox->setText(QStringLiteral("3"));
    int enter = keys::Enter;
    dialog().lineBox->onKeyPress(enter);
    EXPECT_FALSE(dialog().window->isVisible());
    EXPECT_EQ(active().selStart(), 9);
    EXPECT_EQ(active().selLength(), 0);
    EXPECT_TRUE(active().hasFocus());
}

TEST_F(GoToLineTest, OutOfRangeGoesToTheNearestLineAndTextThatIsNoNumberIsSaid) {
    active().setText(QStringLiteral("a\r\nb\r\nc"));
    form->wrapItem->trigger(); // the wrapped box as well
    goTo(QStringLiteral("99"));
    EXPECT_EQ(active().selStart(), 6);
    goTo(QStringLiteral("0"));
    EXPECT_EQ(active().selStart(), 0);
    goTo(QStringLiteral("２"));
    EXPECT_EQ(active().selStart(), 3);

    goTo(QStringLiteral("two"));
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].text, GoToLineDialog::notANumber());
    EXPECT_TRUE(dialog().window->isVisible());
    EXPECT_EQ(active().selStart(), 3);
    EXPECT_EQ(active().text(), QStringLiteral("a\r\nb\r\nc"));
    dialog().cancelButton->click();
    EXPECT_FALSE(dialog().window->isVisible());
}

} // namespace
} // namespace rilo::test
