// The recent-files submenu and the options kept beside the settings file, on
// the model toolkit.
#include "settings/EditorOptions.h"
#include "support/EditorFixture.h"

#include <QFile>

namespace rilo::test {
namespace {

class RecentFilesMenuTest : public EditorFixture {
protected:
    ModelMenu& recentMenu() {
        for (auto& e : window().menuBar_.menus.front().menu->entries)
            if (e.name == QLatin1String("recentFilesMenu"))
                return *e.submenu;
        throw std::runtime_error("no recent files menu");
    }
    // The captions as the submenu shows them when it opens; a disabled entry
    // is marked with "x ".
    QStringList shown() {
        recentMenu().open();
        QStringList out;
        for (const auto& e : recentMenu().entries)
            out << (e.item->enabled() ? QString() : QStringLiteral("x ")) + e.caption;
        return out;
    }
    QString file(const QString& name, const QByteArray& bytes = "<p>text</p>") {
        const QString path = programDir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    void open(const QString& path) {
        dialog().answers.push_back(ModelCommonDialog::choose(path));
        form->openItem->trigger();
    }
    void restart() {
        ASSERT_TRUE(form->window->close());
        start();
    }
};

TEST_F(RecentFilesMenuTest, ListsOpenedAndSavedFilesNewestFirstAndKeepsThemBetweenRuns) {
    EXPECT_EQ(shown(), QStringList{"x （なし）"});
    const QString a = file(QStringLiteral("a.html")), b = file(QStringLiteral("b&c.html"));
    open(a);
    open(b);
    const QString saved = programDir.filePath(QStringLiteral("saved.txt"));
    dialog().answers.push_back(ModelCommonDialog::choose(saved));
    form->saveAsItem->trigger();
    EXPECT_EQ(shown(),
              (QStringList{"&1 " + saved, "&2 " + QString(b).replace("&", "&&"), "&3 " + a}));

    restart();
    open(a); // again: to the top, once
    restart();
    EXPECT_EQ(form->recentFiles.paths(), (QStringList{a, saved, b}));
}

TEST_F(RecentFilesMenuTest, KeepsTheLastTen) {
    for (int i = 0; i < 12; ++i)
        open(file(QStringLiteral("f%1.txt").arg(i)));
    const QStringList paths = form->recentFiles.paths();
    ASSERT_EQ(paths.size(), 10);
    EXPECT_TRUE(paths.first().endsWith("f11.txt"));
    EXPECT_TRUE(paths.last().endsWith("f2.txt"));
    EXPECT_TRUE(shown().last().startsWith("&0 "));
}

// Choosing an entry opens the file beside the edited document, or shows it
// where it is open already; nothing is asked.
TEST_F(RecentFilesMenuTest, ChoosingAnEntryOpensItBesideTheEditedDocument) {
    const QString a = file(QStringLiteral("a.html"), "<p>A</p>");
    open(a);
    form->newItem->trigger();
    active().type(QStringLiteral("edit"));
    shown();

    recentMenu().entries[0].item->trigger();
    EXPECT_TRUE(messages().shown.empty());
    EXPECT_TRUE(active().text().startsWith(QStringLiteral("<p>A</p>")));
    EXPECT_FALSE(form->document().modified());
    EXPECT_EQ(form->document().path(), a);
    ASSERT_EQ(form->documents().count(), 2);
    EXPECT_TRUE(form->documents().at(1).box().text().contains(QStringLiteral("edit")));
    EXPECT_TRUE(form->documents().at(1).modified());
}

TEST_F(RecentFilesMenuTest, AMissingFileIsShownDisabledAndAGoneOneIsSaidAndDropped) {
    const QString a = file(QStringLiteral("a.html")), b = file(QStringLiteral("b.html"));
    open(a);
    open(b);
    QFile::remove(a);
    EXPECT_EQ(shown(), (QStringList{"&1 " + b, "x &2 " + a}));

    // Gone between the menu's opening and the choice.
    QFile::remove(b);
    const QString before = active().text();
    recentMenu().entries[0].item->trigger();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(b));
    EXPECT_EQ(active().text(), before);
    EXPECT_EQ(form->recentFiles.paths(), QStringList{a});
}

TEST_F(RecentFilesMenuTest, ViewOptionsAreRememberedInTheirOwnFileBesideSettings) {
    EXPECT_TRUE(form->colouringItem->checked()); // on by default
    EXPECT_FALSE(form->lineNumbersItem->checked());
    EXPECT_TRUE(form->autoIndentItem->checked());
    EXPECT_FALSE(form->foldingItem->checked());
    form->colouringItem->trigger();
    form->lineNumbersItem->trigger();
    form->autoIndentItem->trigger();
    form->foldingItem->trigger();
    EXPECT_TRUE(active().lineNumbersShown());
    EXPECT_TRUE(active().foldingShown());
    // Zoom is for the time being.
    form->zoomInItem->trigger();
    EXPECT_EQ(active().zoom(), 1);
    restart();
    EXPECT_FALSE(form->colouringItem->checked());
    EXPECT_TRUE(form->lineNumbersItem->checked());
    EXPECT_TRUE(box(0).lineNumbersShown() && box(1).lineNumbersShown());
    EXPECT_FALSE(form->autoIndentItem->checked());
    EXPECT_FALSE(form->autoIndent.on());
    EXPECT_TRUE(form->foldingItem->checked());
    EXPECT_TRUE(box(0).foldingShown() && box(1).foldingShown());
    EXPECT_EQ(active().zoom(), 0);

    const QString ini = optionsFilePath(form->settings.filePath());
    EXPECT_TRUE(QFile::exists(ini));
    EXPECT_EQ(QFileInfo(ini).dir(), QFileInfo(form->settings.filePath()).dir());
    // The settings file keeps its own layout: nothing of these options in it.
    QFile st(form->settings.filePath());
    ASSERT_TRUE(st.open(QIODevice::ReadOnly));
    const QByteArray bytes = st.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 65);
}

} // namespace
} // namespace rilo::test
