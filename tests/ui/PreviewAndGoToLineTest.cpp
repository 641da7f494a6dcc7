// Showing the document in the browser, and going to a line, on the model
// toolkit.
#include "files/BrowserPreview.h"
#include "support/EditorFixture.h"
#include "ui/GoToLineDialog.h"

#include <QFile>
#include <algorithm>

namespace rilo::test {
namespace {

// Each helper gives the common dialog its answer before the menu command that opens it.
class PreviewTest : public EditorFixture {
protected:
    QString saveAs(const QString& name) {
        const QString path = programDir.filePath(name);
        dialog().answers.push_back(ModelCommonDialog::choose(path));
        choose("saveAsItem");
        return path;
    }
    // The URLs the toolkit's program launcher was asked to open.
    const QList<QUrl>& opened() { return tk.programs_.openedUrls; }
};

TEST_F(PreviewTest, ASavedDocumentIsShownFromItsFileWithoutAQuestion) {
    // A name with a space, so the URL must come from QUrl::fromLocalFile.
    const QString path = saveAs(QStringLiteral("page one.html"));
    choose("previewItem");
    EXPECT_TRUE(messages().shown.empty());
    ASSERT_EQ(opened().size(), 1);
    EXPECT_EQ(opened()[0], QUrl::fromLocalFile(path));
}

TEST_F(PreviewTest, AModifiedDocumentIsSavedFirstOrNotShownAtAll) {
    const QString path = saveAs(QStringLiteral("page.html"));
    active().type(QStringLiteral("new"));

    // Cancel on the save-first question leaves the document modified and opens nothing; Ok saves
    // it and then opens it.
    messages().answers = {MessageBox::Answer::Cancel};
    choose("previewItem");
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(document().modified());
    EXPECT_EQ(messages().shown.back().text, BrowserPreview::saveFirstQuestion());

    messages().answers = {MessageBox::Answer::Ok};
    choose("previewItem");
    ASSERT_EQ(opened().size(), 1);
    EXPECT_FALSE(document().modified());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("new"));
}

// A document never saved asks for a name through Save As; Cancel there shows
// nothing.
TEST_F(PreviewTest, AnUnsavedDocumentNeedsAName) {
    messages().answers = {MessageBox::Answer::Ok};
    choose("previewItem"); // no answer for the dialog: Cancel
    // kinds() records that a save dialog was shown, and with it cancelled nothing is opened.
    EXPECT_EQ(dialog().kinds(), QStringList{"save"});
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(PreviewTest, ABrowserThatCannotStartIsSaidAndAGoneFileToo) {
    const QString path = saveAs(QStringLiteral("page.html"));
    tk.programs_.openSucceeds = false;
    choose("previewItem");
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].text, BrowserPreview::browserFailed(path));

    QFile::remove(path);
    tk.programs_.openSucceeds = true;
    choose("previewItem");
    ASSERT_EQ(messages().shown.size(), 2u);
    // The missing file is reported without another launch, so the count of opened URLs stays at 1.
    EXPECT_EQ(messages().shown[1].text, BrowserPreview::fileGone(path));
    EXPECT_EQ(opened().size(), 1); // only the attempt that failed
}

class GoToLineTest : public EditorFixture {
protected:
    ModelWindow& dialogWindow() {
        // Looks through every toolkit window for the dialog's caption, and throws when there is
        // none.
        for (ModelWindow* w : tk.windows)
            if (w->caption() == GoToLineDialog::Title)
                return *w;
        throw std::runtime_error("no go-to-line dialog");
    }
    ModelTextBox& lineBox() { return EditorDriver::textBox(dialogWindow(), u"行番号"_qs); }
    void goTo(const QString& typed) {
        choose("goToLineItem");
        lineBox().setText(typed);
        EditorDriver::button(dialogWindow(), u"移動"_qs).click();
    }
};

TEST_F(GoToLineTest, OpensWithTheCaretsLineAndGoesToTheStartOfTheTypedOne) {
    active().setText(QStringLiteral("one\r\ntwo\nthree\rfour"));
    active().setSelStart(6);
    choose("goToLineItem");
    ASSERT_TRUE(dialogWindow().isVisible());
    EXPECT_EQ(lineBox().text(), QStringLiteral("2"));
    EXPECT_EQ(lineBox().selLength(), 1);
    const auto labels = dialogWindow().controlsOf<ModelLabel>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const ModelLabel* l) {
        return l->caption() == GoToLineDialog::promptFor(4);
    }));

    lineBox().setText(QStringLiteral("3"));
    int enter = keys::Enter;
    // Enter in the box does what 移動 does: it closes the dialog and gives the text box the focus
    // again.
    lineBox().onKeyPress(enter);
    EXPECT_FALSE(dialogWindow().isVisible());
    EXPECT_EQ(active().selStart(), 9);
    EXPECT_EQ(active().selLength(), 0);
    EXPECT_TRUE(active().hasFocus());
}

TEST_F(GoToLineTest, OutOfRangeGoesToTheNearestLineAndTextThatIsNoNumberIsSaid) {
    // The lines start at offsets 0, 3 and 6. 99 goes to the last line and 0 to the first. The
    // full-width ２ is read as 2, giving offset 3.
    active().setText(QStringLiteral("a\r\nb\r\nc"));
    choose("wrapItem"); // the wrapped box as well
    goTo(QStringLiteral("99"));
    EXPECT_EQ(active().selStart(), 6);
    goTo(QStringLiteral("0"));
    EXPECT_EQ(active().selStart(), 0);
    goTo(QStringLiteral("２"));
    EXPECT_EQ(active().selStart(), 3);

    // Text that is not a number brings a message, keeps the dialog open, and leaves the caret and
    // the text unchanged.
    goTo(QStringLiteral("two"));
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].text, GoToLineDialog::notANumber());
    EXPECT_TRUE(dialogWindow().isVisible());
    EXPECT_EQ(active().selStart(), 3);
    EXPECT_EQ(active().text(), QStringLiteral("a\r\nb\r\nc"));
    EditorDriver::button(dialogWindow(), u"キャンセル"_qs).click();
    EXPECT_FALSE(dialogWindow().isVisible());
}

} // namespace
} // namespace rilo::test
