// The recent-files submenu and the options kept beside the settings file, on
// the model toolkit.
#include "settings/EditorOptions.h"
#include "settings/SettingsFile.h"
#include "support/EditorFixture.h"

#include <QFile>

namespace rilo::test {
namespace {

class RecentFilesMenuTest : public EditorFixture {
protected:
    // Looked up by its object name on every call rather than stored in the fixture.
    ModelMenu& recentMenu() { return ui.menu(QStringLiteral("recentFilesMenu")); }
    // The captions as the submenu shows them when it opens; a disabled entry
    // is marked with "x ".
    QStringList shown() {
        // The entries are read only after the submenu opens, since the tests expect the captions
        // and enabled state as of that moment; a file removed before opening shows as disabled.
        recentMenu().open();
        QStringList out;
        for (const auto& e : recentMenu().entries)
            out << (e.item->enabled() ? QString() : QStringLiteral("x ")) + e.caption;
        return out;
    }
    // The paths the submenu lists, newest first, each without its "&n ".
    QStringList paths() {
        QStringList out;
        // The caption is taken by value so that remove and replace work on a copy.
        for (QString caption : shown()) {
            if (caption.startsWith(QStringLiteral("x ")))
                caption.remove(0, 2);
            // Entries that do not start with '&', such as the placeholder, are skipped. mid(3)
            // drops the '&', the digit and the space, so "&1 /p/b&&c.html" gives "/p/b&c.html".
            if (caption.startsWith(QLatin1Char('&')))
                out << caption.mid(3).replace(QStringLiteral("&&"), QStringLiteral("&"));
        }
        return out;
    }
    QString settingsFile() {
        return settingsFilePath(startup.programFolder, startup.userConfigFolder);
    }
    // Writes the bytes into the program folder and returns the full path; by default the file
    // holds a short HTML paragraph.
    QString file(const QString& name, const QByteArray& bytes = "<p>text</p>") {
        const QString path = programDir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    void open(const QString& path) {
        // The answer is queued before the item is chosen, because the open command takes its path
        // from the next queued dialog answer.
        dialog().answers.push_back(ModelCommonDialog::choose(path));
        choose("openItem");
    }
    void restart() {
        // Asserted so that a refused close stops the test instead of starting a second editor over
        // the first.
        ASSERT_TRUE(window().close());
        start();
    }
};

TEST_F(RecentFilesMenuTest, ListsOpenedAndSavedFilesNewestFirstAndKeepsThemBetweenRuns) {
    // On a fresh start the submenu holds only a single disabled placeholder entry.
    EXPECT_EQ(shown(), QStringList{"x （なし）"});
    // The second name contains '&', which the submenu caption must double so it is not taken as an
    // accelerator marker.
    const QString a = file(QStringLiteral("a.html")), b = file(QStringLiteral("b&c.html"));
    open(a);
    open(b);
    const QString saved = programDir.filePath(QStringLiteral("saved.txt"));
    dialog().answers.push_back(ModelCommonDialog::choose(saved));
    choose("saveAsItem");
    // Save As counts as a use just as Open does. The list is newest first, with '&' doubled in b's
    // caption.
    EXPECT_EQ(shown(),
              (QStringList{"&1 " + saved, "&2 " + QString(b).replace("&", "&&"), "&3 " + a}));

    restart();
    open(a); // again: to the top, once
    restart();
    // Both restarts read the list back, and a, opened again, appears at the top with no second
    // copy.
    EXPECT_EQ(paths(), (QStringList{a, saved, b}));
}

TEST_F(RecentFilesMenuTest, KeepsTheLastTen) {
    // Twelve files f0 to f11 are opened; only the newest ten are kept, so f0 and f1 fall off the
    // end.
    for (int i = 0; i < 12; ++i)
        open(file(QStringLiteral("f%1.txt").arg(i)));
    const QStringList listed = paths();
    ASSERT_EQ(listed.size(), 10);
    EXPECT_TRUE(listed.first().endsWith("f11.txt"));
    EXPECT_TRUE(listed.last().endsWith("f2.txt"));
    // The tenth entry's accelerator digit is 0, after 1 to 9.
    EXPECT_TRUE(shown().last().startsWith("&0 "));
}

// Choosing an entry opens the file beside the edited document, or shows it
// where it is open already; nothing is asked.
TEST_F(RecentFilesMenuTest, ChoosingAnEntryOpensItBesideTheEditedDocument) {
    const QString a = file(QStringLiteral("a.html"), "<p>A</p>");
    open(a);
    choose("newItem");
    active().type(QStringLiteral("edit"));
    // Opens the submenu so that entries[0], which is a, is current before it is triggered.
    shown();

    recentMenu().entries[0].item->trigger();
    EXPECT_TRUE(messages().shown.empty());
    EXPECT_TRUE(active().text().startsWith(QStringLiteral("<p>A</p>")));
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(document().path(), a);
    // The typed, unsaved new document is left as it was, and a opens as a second document beside
    // it.
    ASSERT_EQ(form->documents().count(), 2);
    EXPECT_TRUE(form->documents().at(1).box().text().contains(QStringLiteral("edit")));
    EXPECT_TRUE(form->documents().at(1).modified());
}

TEST_F(RecentFilesMenuTest, AMissingFileIsShownDisabledAndAGoneOneIsSaidAndDropped) {
    const QString a = file(QStringLiteral("a.html")), b = file(QStringLiteral("b.html"));
    open(a);
    open(b);
    // a is removed before the submenu opens, so it is listed disabled.
    QFile::remove(a);
    EXPECT_EQ(shown(), (QStringList{"&1 " + b, "x &2 " + a}));

    // Gone between the menu's opening and the choice.
    QFile::remove(b);
    const QString before = active().text();
    recentMenu().entries[0].item->trigger();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(b));
    EXPECT_EQ(active().text(), before);
    // The vanished b is dropped, while the disabled a stays listed.
    EXPECT_EQ(paths(), QStringList{a});
}

TEST_F(RecentFilesMenuTest, ViewOptionsAreRememberedInTheirOwnFileBesideSettings) {
    EXPECT_TRUE(item("colouringItem").checked()); // on by default
    EXPECT_FALSE(item("lineNumbersItem").checked());
    EXPECT_TRUE(item("autoIndentItem").checked());
    EXPECT_FALSE(item("foldingItem").checked());
    choose("colouringItem");
    choose("lineNumbersItem");
    choose("autoIndentItem");
    choose("foldingItem");
    EXPECT_TRUE(active().lineNumbersShown());
    EXPECT_TRUE(active().foldingShown());
    // Zoom is for the time being.
    choose("zoomInItem");
    EXPECT_EQ(active().zoom(), 1);
    restart();
    EXPECT_FALSE(item("colouringItem").checked());
    EXPECT_TRUE(item("lineNumbersItem").checked());
    EXPECT_TRUE(box(0).lineNumbersShown() && box(1).lineNumbersShown());
    EXPECT_FALSE(item("autoIndentItem").checked());
    active().setText(QStringLiteral("    <li>x</li>"));
    active().setSelStart(active().length());
    // With auto-indent turned off, Enter after an indented line adds no leading spaces.
    active().type(QStringLiteral("\r"));
    EXPECT_EQ(active().text(), QStringLiteral("    <li>x</li>\r\n")) << "no indentation carried";
    EXPECT_TRUE(item("foldingItem").checked());
    EXPECT_TRUE(box(0).foldingShown() && box(1).foldingShown());
    EXPECT_EQ(active().zoom(), 0);

    // The options file path is derived from the settings file path and must land in the same
    // folder.
    const QString ini = optionsFilePath(settingsFile());
    EXPECT_TRUE(QFile::exists(ini));
    EXPECT_EQ(QFileInfo(ini).dir(), QFileInfo(settingsFile()).dir());
    // The settings file keeps its own layout: nothing of these options in it.
    QFile st(settingsFile());
    ASSERT_TRUE(st.open(QIODevice::ReadOnly));
    const QByteArray bytes = st.readAll();
    // Only the count of line ends is compared, so any option line written into the settings file
    // would change it.
    EXPECT_EQ(bytes.count("\r\n"), 65);
}

} // namespace
} // namespace rilo::test
