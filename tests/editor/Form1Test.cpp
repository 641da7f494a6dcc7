// The editor window on the model toolkit: its controls, layout, the two
// editing boxes and the commands that belong to the window itself.
#include "support/EditorFixture.h"

namespace rilo::test {
namespace {

using Form1Test = EditorFixture;

// Turns a menu into one line per entry: indent, name, caption, and the item's shortcut when it has
// one. Each submenu follows its entry two spaces deeper, so the depth of an entry shows in its
// indent.
QStringList describe(const ModelMenu& menu, const QString& indent = {}) {
    QStringList out;
    for (const auto& e : menu.entries) {
        QString line = indent + e.name + QLatin1Char(' ') + e.caption;
        if (e.item && !e.item->shortcut.isEmpty())
            line += QLatin1Char(' ') + e.item->shortcut;
        out << line;
        if (e.submenu)
            out << describe(*e.submenu, indent + QStringLiteral("  "));
    }
    return out;
}

// Top menus sit at no indent, their items at two spaces and third-level items such as ffont at
// four; separators show with the caption "-".
TEST_F(Form1Test, MenusHaveTheirCaptionsOrderSeparatorsAndOneShortcut) {
    QStringList all;
    for (const auto& top : window().menuBar_.menus) {
        all << top.name + QLatin1Char(' ') + top.caption;
        all << describe(*top.menu, QStringLiteral("  "));
    }
    const QStringList expected = {
        "IDFILES ファイル",
        "  fnew 新規作成",
        "  IDLOAD 開く",
        "  ber -",
        "  IDSAVE 名前をつけて保存",
        "  ffsave 上書き保存",
        "  fprin 印刷",
        "  SEP -",
        "  exit 終了 Ctrl+E",
        "sett 機能",
        "  ff テキスト",
        "    ffont フォント",
        "    fcor フォントカラー",
        "    fcolo 背景カラー",
        "  tab_kin タブ機能をつける",
        "  utan 右端で折り返す",
        "  brt -",
        "  fsize 改行タグ自動付加",
        "  tform ツールフォーム",
        "    thyo 表示",
        "    tsaku 消去",
        "    tcha 変更",
        "  allcop オールコピー",
        "  berw -",
        "  kenns 検索",
        "  chikan 置換",
        "hi バージョン",
        "  ver バージョン情報",
    };
    // The whole list is compared at once, so a moved, added or recaptioned entry fails here.
    EXPECT_EQ(all, expected);
}

// Separators become "-" and the other buttons key|tooltip|picture; toolf and allco have pictures
// that differ from their keys.
TEST_F(Form1Test, ToolbarHasEightButtonsWithTwoSeparators) {
    const auto& buttons = window().toolbars.at(0)->buttons;
    QStringList got;
    for (const auto& b : buttons)
        got << (b.separator ? QStringLiteral("-") : b.key + "|" + b.toolTip + "|" + b.picture);
    EXPECT_EQ(got, (QStringList{"bnew|新規作成|bnew", "open|ファイルを開く|open",
                                "sabu|上書き保存|sabu", "-", "toolf|ツールフォーム|compa",
                                "allco|オールコピー|alco", "-", "rint|印刷|rint"}));
}

TEST_F(Form1Test, StatusBarHasDateTimeAndAnEmptyTextPanel) {
    const auto& bar = *window().statusBars.at(0);
    ASSERT_EQ(bar.panels.size(), 3u);
    EXPECT_EQ(bar.panels[0].kind, PanelKind::Date);
    EXPECT_EQ(bar.panels[0].key, QStringLiteral("one"));
    EXPECT_EQ(bar.panels[1].kind, PanelKind::Time);
    EXPECT_EQ(bar.panels[2].kind, PanelKind::Text);
    EXPECT_EQ(bar.panels[2].key, QStringLiteral("scj"));
    for (const auto& p : bar.panels)
        EXPECT_EQ(p.minWidth, 1440);
    // Emptied once while loading and never written again.
    EXPECT_EQ(bar.textWrites, 1);
    // panelText counts from 1, so 3 reads the third panel, "scj".
    EXPECT_EQ(bar.panelText(3), QString());
}

// Boxes start below a 360 top and are 628 shorter than the client: 4968 - 628 = 4340. Only box 0
// is shown, enabled and focused, and the document starts unmodified.
TEST_F(Form1Test, StartsWithTheDesignCaptionPlaceAndBoxes) {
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
    EXPECT_FALSE(form->utan->checked());
    EXPECT_EQ(form->st.dirty, 0);
    EXPECT_TRUE(box(0).hasFocus());
}

// Each box takes the full client width and the height less 628, e.g. 9000x7000 gives 9000x6372. A
// client lower than 628 would give a negative height, so the height is left as it was while the
// width still follows.
TEST_F(Form1Test, LayoutFitsBothBoxesToTheClientArea) {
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
    // The cases run in order on one window, so a case that leaves the height depends on the case
    // before it.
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

// Minimizing sets the widths to 0 but leaves the heights at 6372; restoring fits both boxes to
// 9000x6372 again.
TEST_F(Form1Test, MinimisingZeroesTheWidthsOnlyAndRestoringFitsAgain) {
    window().resizeClient(9000, 7000);
    window().minimize();
    EXPECT_EQ(box(0).width(), 0);
    EXPECT_EQ(box(1).width(), 0);
    EXPECT_EQ(box(0).height(), 7000 - 628);
    window().restore();
    EXPECT_EQ(box(1).width(), 9000);
    EXPECT_EQ(box(1).height(), 7000 - 628);
}

// Each toggle swaps actbox between 0 and 1, moves the text to the box it shows, puts the caret at
// 0, focuses that box and sets dirty to -1. The caption stays as it was.
TEST_F(Form1Test, WrapToggleCarriesTheTextAndMarksTheDocumentModified) {
    box(0).setText(QStringLiteral("first\r\nsecond"));
    form->st.dirty = 0;
    form->utan->trigger();
    EXPECT_EQ(form->st.actbox, 1);
    EXPECT_TRUE(form->utan->checked());
    EXPECT_FALSE(box(0).enabled() || box(0).visible());
    EXPECT_TRUE(box(1).enabled() && box(1).visible());
    EXPECT_EQ(box(1).text(), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(box(1).selStart(), 0);
    EXPECT_EQ(form->st.dirty, -1);
    EXPECT_TRUE(box(1).hasFocus());

    form->st.dirty = 0;
    box(1).setSelStart(3);
    form->utan->trigger();
    EXPECT_EQ(form->st.actbox, 0);
    EXPECT_FALSE(form->utan->checked());
    EXPECT_EQ(box(0).text(), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(form->st.dirty, -1);
    EXPECT_EQ(form->window->caption(), QStringLiteral("Rilo HTML"));
}

// The box that was hidden during the resize shows at the new size, 10000x7372.
TEST_F(Form1Test, WrapToggleAfterGrowingShowsTheOtherBoxAtTheNewSize) {
    window().resizeClient(10000, 8000);
    form->utan->trigger();
    EXPECT_EQ(box(1).geometry(), (Rect{0, 360, 10000, 8000 - 628}));
}

// Typing and setText both count, including on the hidden box.
TEST_F(Form1Test, EveryChangeOfEitherBoxSetsTheModifiedFlag) {
    box(0).type(QStringLiteral("a"));
    EXPECT_EQ(form->st.dirty, -1);
    form->st.dirty = 0;
    box(1).setText(QStringLiteral("hidden box too"));
    EXPECT_EQ(form->st.dirty, -1);
}

// lastkey holds the code of the last typed character: "<" is 60, and Ctrl+N is 14 but adds nothing
// to the text.
TEST_F(Form1Test, TypedKeysAreRecordedAndCtrlNInsertsNothing) {
    box(0).setText(QStringLiteral("abc"));
    box(0).setSelStart(3);
    box(0).type(QStringLiteral("<"));
    EXPECT_EQ(form->st.lastkey, 60);
    box(0).typeKey(keys::CtrlN);
    EXPECT_EQ(form->st.lastkey, 14);
    EXPECT_EQ(box(0).text(), QStringLiteral("abc<"));
    box(0).pressDelete(); // produces no character code
    EXPECT_EQ(form->st.lastkey, 14);
}

// All copy takes the text of the active box, here box 1, and clears the clipboard before each copy
// (two clears after the two triggers). It does not change dirty or move the caret.
TEST_F(Form1Test, AllCopyPutsTheActiveBoxTextOnTheClipboard) {
    box(0).setText(QStringLiteral("old text of box 0"));
    form->utan->trigger();
    box(1).setText(QStringLiteral("box 1\r\ntext"));
    form->st.dirty = 0;
    box(1).setSelStart(2);

    form->allcop->trigger();
    EXPECT_EQ(tk.clipboard_.text(), QStringLiteral("box 1\r\ntext"));
    tk.clipboard_.setText(QStringLiteral("other"));
    // Toolbar buttons count from 1, so 6 is allco.
    form->Toolbar1->click(6);
    EXPECT_EQ(tk.clipboard_.text(), QStringLiteral("box 1\r\ntext"));
    EXPECT_EQ(tk.clipboard_.clears, 2);
    EXPECT_EQ(form->st.dirty, 0);
    EXPECT_EQ(box(1).selStart(), 2);
}

// 0 and 9 lie outside 1..8, and 4 and 7 are the separators.
TEST_F(Form1Test, SeparatorsAndUnknownButtonsDoNothing) {
    box(0).setText(QStringLiteral("x"));
    for (int index : {0, 4, 7, 9})
        form->Toolbar1->click(index);
    EXPECT_EQ(box(0).text(), QStringLiteral("x"));
    EXPECT_TRUE(tk.clipboard_.text().isEmpty());
}

// Each trigger flips the check mark and sets tabkin to -1 when checked and to 0 when not.
TEST_F(Form1Test, TagCompletionMenuTogglesItsMarkAndTheMode) {
    form->tab_kin->trigger();
    EXPECT_TRUE(form->tab_kin->checked());
    EXPECT_EQ(form->st.tabkin, -1);
    form->tab_kin->trigger();
    EXPECT_FALSE(form->tab_kin->checked());
    EXPECT_EQ(form->st.tabkin, 0);
}

// With a stored actbox of 1, startup checks utan and shows box 1, the same state a wrap toggle
// leaves.
TEST_F(Form1Test, StartupSelectsTheStoredBox) {
    form->st.actbox = 1;
    form->selectStartupBox();
    EXPECT_TRUE(form->utan->checked());
    EXPECT_FALSE(box(0).enabled() || box(0).visible());
    EXPECT_TRUE(box(1).enabled() && box(1).visible());
}

// The file caption ends in " - Rilo Java", not the "Rilo HTML" shown at startup.
TEST_F(Form1Test, SetFileCaptionNamesThePath) {
    form->setFileCaption(QStringLiteral("/web/a.html"));
    EXPECT_EQ(form->window->caption(), QStringLiteral("/web/a.html - Rilo Java"));
}

TEST_F(Form1Test, ExitClosesTheWindow) {
    form->exit->trigger();
    EXPECT_FALSE(form->window->isVisible());
}

} // namespace
} // namespace rilo::test
