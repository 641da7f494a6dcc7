/*
 * Drives the editor through EditorFixture. Each test opens the replace dialog, types into its
 * search box or clicks its check boxes, and then reads the status panel and the ranges the active
 * box marks as found. Counts show as "n 件", or as a not-found text. A large document is counted in
 * steps while the window keeps running, and the marks cover only the lines in view.
 */
#include "support/EditorFixture.h"

#include <thread>

namespace rilo::test {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

using Range = TextBox::ByteRange;

class MatchCounting : public EditorFixture {
protected:
    QString status() { return ui.panelText(u"javaPanel"_qs); }
    // The replace dialog's controls, as the user finds them in it.
    struct ReplaceDialog {
        ModelTextBox* replaceSearchBox;
        ModelCheckBox *replaceIgnoreCase, *replaceWholeWord, *replaceRegex;
    };
    // Chooses the menu item, then finds the dialog by its title and each control by its label, the
    // way a user would.
    ReplaceDialog openReplace() {
        choose(u"replaceItem"_qs);
        const ModelWindow& w = ui.shownWindow(u("置換"));
        return {&EditorDriver::textBox(w, u("検索語句")),
                &EditorDriver::checkBox(w, u("大文字･小文字を区別しない")),
                &EditorDriver::checkBox(w, u("単語単位")),
                &EditorDriver::checkBox(w, u("正規表現"))};
    }
};

TEST_F(MatchCounting, MarksAndCountsAsTheSearchTextChanges) {
    active().setText(u("検索 abc 検索\r\nabc"));
    const ReplaceDialog d = openReplace();
    d.replaceSearchBox->setText(u("abc"));
    EXPECT_EQ(status(), u("2 件"));
    // Ranges are UTF-8 byte offsets. "検索 " is 7 bytes, so "abc" is 7..10, and the first line with
    // its \r\n is 19 bytes, so the second "abc" is 19..22.
    EXPECT_EQ(active().found(), (std::vector<Range>{{7, 10}, {19, 22}}));
    d.replaceSearchBox->setText(u("検索"));
    EXPECT_EQ(status(), u("2 件"));
    EXPECT_EQ(active().found(), (std::vector<Range>{{0, 6}, {11, 17}}));
    d.replaceSearchBox->setText(u("xyz"));
    EXPECT_EQ(status(), u("見つかりません"));
    EXPECT_TRUE(active().found().empty());
}

TEST_F(MatchCounting, TheCheckBoxesCountToo) {
    active().setText(u("Cat cat concat"));
    const ReplaceDialog d = openReplace();
    d.replaceSearchBox->setText(u("cat"));
    // In "Cat cat concat", case kept gives "cat" and the end of "concat" (2). Ignoring case adds
    // "Cat" (3). Whole words then drop "concat" (2).
    EXPECT_EQ(status(), u("2 件"));
    d.replaceIgnoreCase->userClick();
    EXPECT_EQ(status(), u("3 件"));
    d.replaceWholeWord->userClick();
    EXPECT_EQ(status(), u("2 件"));
    d.replaceRegex->userClick();
    d.replaceSearchBox->setText(u("c(at"));
    // The error names the fifth character, one past the end of "c(at", and no marks stay.
    EXPECT_TRUE(status().contains(u("5 文字目"))) << status().toStdString();
    EXPECT_TRUE(active().found().empty());
    // An empty search text clears the status entirely.
    d.replaceSearchBox->setText(QString());
    EXPECT_EQ(status(), QString());
}

TEST_F(MatchCounting, ALargeDocumentIsCountedWhileTheWindowGoesOn) {
    const QString line = u("<p>needle 針</p>\r\n");
    // The text is ten lines longer than CountedAtOnce bytes, so the count cannot finish in one go.
    // The status first shows the counting text while marks are already set.
    active().setText(line.repeated(int(MatchCounter::CountedAtOnce / line.toUtf8().size()) + 10));
    const ReplaceDialog d = openReplace();
    d.replaceSearchBox->setText(u("needle"));
    EXPECT_EQ(status(), u("数えています…"));
    EXPECT_FALSE(active().found().empty());
    // The loop lets timers run until the status changes, then checks it against a count made
    // directly on the text.
    while (status() == u("数えています…")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ui.letTimePass();
    }
    EXPECT_EQ(status(), MatchCounter::countText(active().text().count(u("needle"))));
}

// Line n of the page is "<p>n needle</p>": the marks of a view of lines
// first..last are the needles on them, and no others.
std::vector<Range> needlesOnLines(const QByteArray& page, int first, int last) {
    std::vector<Range> out;
    for (qsizetype at = page.indexOf("needle"); at >= 0; at = page.indexOf("needle", at + 1)) {
        const int line = int(page.first(at).count('\n'));
        if (line >= first && line <= last)
            out.push_back({at, at + 6});
    }
    return out;
}

TEST_F(MatchCounting, TheMarksFollowTheViewAsItScrollsAndResizes) {
    QByteArray page;
    for (int i = 0; i < 2000; ++i)
        page += "<p>" + QByteArray::number(i) + " needle</p>\n";
    active().setText(QString::fromUtf8(page));
    active().setLinesInView(20);
    const ReplaceDialog d = openReplace();
    d.replaceSearchBox->setText(u("needle"));
    // All 2000 matches are counted, but only the 20 lines in view are marked.
    EXPECT_EQ(status(), u("2000 件"));
    EXPECT_EQ(active().found(), needlesOnLines(page, 0, 19));

    active().setFirstVisibleLine(1500);
    EXPECT_EQ(active().found(), needlesOnLines(page, 1500, 1519));
    active().setLinesInView(45);
    EXPECT_EQ(active().found(), needlesOnLines(page, 1500, 1544));
    active().setFirstVisibleLine(1990);
    EXPECT_EQ(active().found(), needlesOnLines(page, 1990, 1999)) << "the end of the text";

    // Without a search, scrolling marks nothing.
    d.replaceSearchBox->setText(QString());
    active().setFirstVisibleLine(3);
    EXPECT_TRUE(active().found().empty());
}

} // namespace
} // namespace rilo::test
