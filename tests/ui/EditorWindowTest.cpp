// The editor window on the model toolkit: its controls, layout, the two
// editing boxes and the commands that belong to the window itself.
#include "support/EditorFixture.h"

namespace rilo::test {
namespace {

using EditorWindowTest = EditorFixture;

// What the user sees of a menu: captions in order, separators, shortcuts.
QStringList describe(const ModelMenu& menu, const QString& indent = {}) {
    QStringList out;
    for (const auto& e : menu.entries) {
        QString line = indent + e.caption;
        if (e.item && !e.item->shortcut.isEmpty())
            line += QLatin1Char(' ') + e.item->shortcut;
        out << line;
        if (e.submenu)
            out << describe(*e.submenu, indent + QStringLiteral("  "));
    }
    return out;
}

TEST_F(EditorWindowTest, MenusHaveTheirCaptionsOrderSeparatorsAndOneShortcut) {
    QStringList all;
    for (const auto& top : window().menuBar_.menus) {
        all << top.caption;
        all << describe(*top.menu, QStringLiteral("  "));
    }
    const QStringList expected = {
        "ファイル",
        "  新規作成",
        "  開く",
        "  -",
        "  名前をつけて保存",
        "  上書き保存",
        "  印刷",
        "  -",
        "  終了 Ctrl+E",
        "機能",
        "  テキスト",
        "    フォント",
        "    フォントカラー",
        "    背景カラー",
        "  タブ機能をつける",
        "  右端で折り返す",
        "  -",
        "  改行タグ自動付加",
        "  ツールフォーム",
        "    表示",
        "    消去",
        "    変更",
        "  オールコピー",
        "  -",
        "  検索",
        "  置換",
        "バージョン",
        "  バージョン情報",
    };
    EXPECT_EQ(all, expected);
}

TEST_F(EditorWindowTest, ToolbarHasEightButtonsWithTwoSeparators) {
    const auto& buttons = window().toolbars.at(0)->buttons;
    QStringList got;
    for (const auto& b : buttons)
        got << (b.separator ? QStringLiteral("-") : b.toolTip);
    EXPECT_EQ(got, (QStringList{"新規作成", "ファイルを開く", "上書き保存", "-", "ツールフォーム",
                                "オールコピー", "-", "印刷"}));
}

TEST_F(EditorWindowTest, StatusBarHasDateTimeAndAnEmptyTextPanel) {
    const auto& bar = *window().statusBars.at(0);
    ASSERT_EQ(bar.panels.size(), 3u);
    EXPECT_EQ(bar.panels[0].kind, PanelKind::Date);
    EXPECT_EQ(bar.panels[1].kind, PanelKind::Time);
    EXPECT_EQ(bar.panels[2].kind, PanelKind::Text);
    for (const auto& p : bar.panels)
        EXPECT_EQ(p.minWidth, 1440);
    // Emptied once while loading and never written again.
    EXPECT_EQ(bar.textWrites, 1);
    EXPECT_EQ(bar.panelText(3), QString());
}

TEST_F(EditorWindowTest, StartsWithTheDesignCaptionPlaceAndBoxes) {
    EXPECT_EQ(form->window->caption(), QStringLiteral("Rilo HTML"));
    EXPECT_EQ(form->window->scaleWidth(), 6612);
    EXPECT_EQ(form->window->scaleHeight(), 4968);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(box(i).geometry(), (Rect{0, 360, 6612, 4968 - 628}));
        EXPECT_EQ(box(i).font(), (FontSpec{"System", 13.2}));
        EXPECT_EQ(box(i).foreColor(), 0x0000FF00u);
        EXPECT_EQ(box(i).backColor(), 0x00FFFFFFu);
    }
    EXPECT_TRUE(box(0).enabled() && box(0).visible());
    EXPECT_FALSE(box(1).enabled() || box(1).visible());
    EXPECT_FALSE(form->wrapItem->checked());
    EXPECT_FALSE(form->document.modified());
    EXPECT_TRUE(box(0).hasFocus());
}

TEST_F(EditorWindowTest, LayoutFitsBothBoxesToTheClientArea) {
    struct Case {
        Twips width, height;
        Twips boxWidth, boxHeight;
    } cases[] = {
        {9000, 7000, 9000, 7000 - 628},
        {5000, 628, 5000, 0},
        {4000, 627, 4000, 0}, // too low: heights stay as the previous case left them
        {0, 0, 0, 0},
        {12000, 8000, 12000, 8000 - 628},
    };
    for (const Case& c : cases) {
        window().resizeClient(c.width, c.height);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(box(i).width(), c.boxWidth) << c.width << "x" << c.height;
            EXPECT_EQ(box(i).height(), c.boxHeight) << c.width << "x" << c.height;
            EXPECT_EQ(box(i).geometry().left, 0);
            EXPECT_EQ(box(i).geometry().top, 360);
        }
    }
}

TEST_F(EditorWindowTest, MinimisingZeroesTheWidthsOnlyAndRestoringFitsAgain) {
    window().resizeClient(9000, 7000);
    window().minimize();
    EXPECT_EQ(box(0).width(), 0);
    EXPECT_EQ(box(1).width(), 0);
    EXPECT_EQ(box(0).height(), 7000 - 628);
    window().restore();
    EXPECT_EQ(box(1).width(), 9000);
    EXPECT_EQ(box(1).height(), 7000 - 628);
}

TEST_F(EditorWindowTest, WrapToggleCarriesTheTextAndMarksTheDocumentModified) {
    box(0).setText(QStringLiteral("first\r\nsecond"));
    form->document.setModified(false);
    form->wrapItem->trigger();
    EXPECT_TRUE(form->boxes.wrapOn());
    EXPECT_TRUE(form->wrapItem->checked());
    EXPECT_FALSE(box(0).enabled() || box(0).visible());
    EXPECT_TRUE(box(1).enabled() && box(1).visible());
    EXPECT_EQ(box(1).text(), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(box(1).selStart(), 0);
    EXPECT_TRUE(form->document.modified());
    EXPECT_TRUE(box(1).hasFocus());

    form->document.setModified(false);
    box(1).setSelStart(3);
    form->wrapItem->trigger();
    EXPECT_FALSE(form->boxes.wrapOn());
    EXPECT_FALSE(form->wrapItem->checked());
    EXPECT_EQ(box(0).text(), QStringLiteral("first\r\nsecond"));
    EXPECT_TRUE(form->document.modified());
    EXPECT_EQ(form->window->caption(), QStringLiteral("Rilo HTML"));
}

TEST_F(EditorWindowTest, WrapToggleAfterGrowingShowsTheOtherBoxAtTheNewSize) {
    window().resizeClient(10000, 8000);
    form->wrapItem->trigger();
    EXPECT_EQ(box(1).geometry(), (Rect{0, 360, 10000, 8000 - 628}));
}

TEST_F(EditorWindowTest, EveryChangeOfEitherBoxSetsTheModifiedFlag) {
    box(0).type(QStringLiteral("a"));
    EXPECT_TRUE(form->document.modified());
    form->document.setModified(false);
    box(1).setText(QStringLiteral("hidden box too"));
    EXPECT_TRUE(form->document.modified());
}

TEST_F(EditorWindowTest, TypedKeysAreRecordedAndCtrlNInsertsNothing) {
    box(0).setText(QStringLiteral("abc"));
    box(0).setSelStart(3);
    box(0).type(QStringLiteral("<"));
    EXPECT_EQ(form->lastKey, 60);
    box(0).typeKey(keys::CtrlN);
    EXPECT_EQ(form->lastKey, 14);
    EXPECT_EQ(box(0).text(), QStringLiteral("abc<"));
    box(0).pressDelete(); // produces no character code
    EXPECT_EQ(form->lastKey, 14);
}

TEST_F(EditorWindowTest, AllCopyPutsTheActiveBoxTextOnTheClipboard) {
    box(0).setText(QStringLiteral("old text of box 0"));
    form->wrapItem->trigger();
    box(1).setText(QStringLiteral("box 1\r\ntext"));
    form->document.setModified(false);
    box(1).setSelStart(2);

    form->copyAllItem->trigger();
    EXPECT_EQ(tk.clipboard_.text(), QStringLiteral("box 1\r\ntext"));
    tk.clipboard_.setText(QStringLiteral("other"));
    form->toolbar->click(6);
    EXPECT_EQ(tk.clipboard_.text(), QStringLiteral("box 1\r\ntext"));
    EXPECT_EQ(tk.clipboard_.clears, 2);
    EXPECT_FALSE(form->document.modified());
    EXPECT_EQ(box(1).selStart(), 2);
}

TEST_F(EditorWindowTest, SeparatorsAndUnknownButtonsDoNothing) {
    box(0).setText(QStringLiteral("x"));
    for (int index : {0, 4, 7, 9})
        form->toolbar->click(index);
    EXPECT_EQ(box(0).text(), QStringLiteral("x"));
    EXPECT_TRUE(tk.clipboard_.text().isEmpty());
}

TEST_F(EditorWindowTest, TagCompletionMenuTogglesItsMarkAndTheMode) {
    form->tagCompletionItem->trigger();
    EXPECT_TRUE(form->tagCompletionItem->checked());
    EXPECT_TRUE(form->tagCompletionOn);
    form->tagCompletionItem->trigger();
    EXPECT_FALSE(form->tagCompletionItem->checked());
    EXPECT_FALSE(form->tagCompletionOn);
}

TEST_F(EditorWindowTest, StartupSelectsTheStoredBox) {
    form->boxes.setWrapOn(true);
    form->showModes();
    EXPECT_TRUE(form->wrapItem->checked());
    EXPECT_FALSE(box(0).enabled() || box(0).visible());
    EXPECT_TRUE(box(1).enabled() && box(1).visible());
}

TEST_F(EditorWindowTest, SetFileCaptionNamesThePath) {
    form->setFileCaption(QStringLiteral("/web/a.html"));
    EXPECT_EQ(form->window->caption(), QStringLiteral("/web/a.html - Rilo Java"));
}

TEST_F(EditorWindowTest, ExitClosesTheWindow) {
    form->exitItem->trigger();
    EXPECT_FALSE(form->window->isVisible());
}

} // namespace
} // namespace rilo::test
