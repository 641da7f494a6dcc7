// The editor window on the model toolkit: its controls, layout, the two
// editing boxes and the commands that belong to the window itself.
#include "support/EditorFixture.h"
#include "support/Layout.h"
#include "ui/GoToLineDialog.h"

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
        // The encodings of the format menu have a test of their own.
        if (e.submenu && e.name != u"formatMenu")
            out << describe(*e.submenu, indent + QStringLiteral("  "));
    }
    return out;
}

TEST_F(EditorWindowTest, MenusHaveTheirCaptionsOrderSeparatorsAndShortcuts) {
    QStringList all;
    for (const auto& top : window().menuBar_.menus) {
        all << top.caption;
        all << describe(*top.menu, QStringLiteral("  "));
    }
    const QStringList expected = {
        "ファイル",
        "  新規作成",
        "  開く Ctrl+O",
        "  -",
        "  名前をつけて保存 Ctrl+Shift+S",
        "  上書き保存 Ctrl+S",
        "  印刷 Ctrl+P",
        "  ブラウザで表示 F5",
        "  最近使ったファイル",
        "    （なし）",
        "  文字コード・改行コード",
        "  -",
        "  閉じる Ctrl+W",
        "  次の文書 Ctrl+Tab|Ctrl+PgDown",
        "  前の文書 Ctrl+Shift+Tab|Ctrl+PgUp",
        "  -",
        "  終了 Ctrl+E",
        "編集",
        "  元に戻す Ctrl+Z",
        "  やり直し Ctrl+Y",
        "  -",
        "  切り取り Ctrl+X",
        "  コピー Ctrl+C",
        "  貼り付け Ctrl+V",
        "  -",
        "  すべて選択 Ctrl+A",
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
        "  検索 Ctrl+F",
        "  置換 Ctrl+H",
        "  ファイルから検索 Ctrl+Shift+F",
        "  -",
        "  行へ移動 Ctrl+G",
        "  行番号を表示",
        "  色分け表示",
        "  -",
        "  自動インデント",
        "  折りたたみを表示",
        "  対応する括弧へ移動 Ctrl+]",
        "  ズーム",
        "    拡大 Ctrl++",
        "    縮小 Ctrl+-",
        "    元の大きさ Ctrl+0",
        "Java",
        "  コンパイラの選択",
        "  -",
        "  コンパイル F7",
        "  実行 F9",
        "  実行の中止",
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

// The last panel tells how the last compile or run went.
TEST_F(EditorWindowTest, StatusBarHasDateTimeAndEmptyTextPanels) {
    const auto& bar = *window().statusBars.at(0);
    ASSERT_EQ(bar.panels.size(), 4u);
    EXPECT_EQ(bar.panels[0].kind, PanelKind::Date);
    EXPECT_EQ(bar.panels[1].kind, PanelKind::Time);
    EXPECT_EQ(bar.panels[2].kind, PanelKind::Text);
    EXPECT_EQ(bar.panels[3].kind, PanelKind::Text);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar.panels[i].minWidth, 1440);
    // Emptied once while loading and never written again.
    EXPECT_EQ(bar.textWrites, 1);
    EXPECT_EQ(bar.panelText(QStringLiteral("formatPanel")), QString());
    EXPECT_EQ(bar.panelText(QStringLiteral("javaPanel")), QString());
}

TEST_F(EditorWindowTest, StartsWithTheDesignCaptionAndBoxes) {
    EXPECT_EQ(window().caption(), QStringLiteral("Rilo HTML"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(box(i).font(), (FontSpec{"DejaVu Sans Mono", 13.2}));
        EXPECT_EQ(box(i).foreColor(), 0x0000FF00u);
        EXPECT_EQ(box(i).backColor(), 0x00FFFFFFu);
    }
    // The boxes lie one on the other, across the client area, with room
    // above them for the toolbar and below them for the status bar.
    EXPECT_EQ(box(1).geometry(), box(0).geometry());
    const Rect r = box(0).geometry();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.width, window().scaleWidth());
    EXPECT_GT(r.top, 0);
    EXPECT_GT(r.height, 0);
    EXPECT_LT(r.top + r.height, window().scaleHeight());

    EXPECT_TRUE(box(0).enabled() && box(0).visible());
    EXPECT_FALSE(box(1).enabled() || box(1).visible());
    EXPECT_FALSE(item("wrapItem").checked());
    EXPECT_FALSE(document().modified());
    EXPECT_TRUE(box(0).hasFocus());
}

// At any size the boxes take the client area's width and its height less the
// room the toolbar and the status bar keep; a window too low for that room
// leaves their heights as they were.
TEST_F(EditorWindowTest, LayoutFitsBothBoxesToTheClientArea) {
    const Twips top = box(0).geometry().top;
    const Twips room = window().scaleHeight() - box(0).height();
    ASSERT_GT(room, top) << "room above the boxes and below them";
    struct Case {
        Twips width, height;
        Twips boxHeight;
    } cases[] = {
        {9000, 7000, 7000 - room},
        {5000, room, 0}, // no more than the room: the boxes have no height
        {12000, 8000, 8000 - room},
        {4000, room - 1, 8000 - room}, // too low: the heights stay
        {0, 0, 8000 - room},           // nothing at all: the heights stay as well
        {9000, 7000, 7000 - room},
    };
    for (const Case& c : cases) {
        window().resizeClient(c.width, c.height);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", box " << i);
            EXPECT_EQ(box(i).width(), c.width);
            EXPECT_EQ(box(i).height(), c.boxHeight);
            EXPECT_EQ(box(i).geometry().left, 0);
            EXPECT_EQ(box(i).geometry().top, top);
        }
    }
}

// A larger font makes the status bar taller; the boxes then end above it.
TEST_F(EditorWindowTest, BoxesEndAboveTheStatusBarWhateverItsHeight) {
    auto& bar = *window().statusBars.at(0);
    for (const Twips barHeight : {255, 600, 1200}) {
        SCOPED_TRACE(barHeight);
        bar.barHeight = barHeight;
        window().resizeClient(9000, 7000);
        const Twips bottom = box(0).geometry().top + box(0).height();
        EXPECT_LE(bottom, 7000 - barHeight);
        EXPECT_GT(bottom, 7000 - barHeight - Pixel);
    }
}

// With no settings file the window takes two thirds of the screen each way,
// in its middle: a page of text on any screen, the main one or another.
TEST_F(EditorWindowTest, StartsOverTwoThirdsOfTheScreenInItsMiddle) {
    const struct {
        Rect screen, window;
    } cases[] = {
        {{0, 0, 24000, 15000}, {4000, 2500, 16000, 10000}},
        {{0, 0, 19200, 10800}, {3200, 1800, 12800, 7200}},
        {{-28800, 600, 28800, 16200}, {-24000, 3300, 19200, 10800}},
    };
    for (const auto& c : cases) {
        tk.screen = c.screen;
        start();
        EXPECT_EQ(window().geometry(), c.window);
        EXPECT_GT(box(0).height(), c.window.height / 2);
    }
}

// The search dialog, the palette, the entry editor and the go-to-line dialog
// open over the editor window, wherever it is, and stay on the screen.
TEST_F(EditorWindowTest, SecondaryWindowsOpenOverTheEditorWindow) {
    const Rect screen = tk.screen;
    for (const Rect editor : {Rect{6000, 3000, 12000, 9000}, Rect{16000, 9000, 8000, 6000}}) {
        SCOPED_TRACE(testing::PrintToString(editor));
        start();
        window().setGeometry(editor);
        choose("findItem");
        choose("showPaletteItem");
        choose("editPaletteItem");
        choose("goToLineItem");
        const std::pair<const char*, QString> opened[] = {
            {"search dialog", QStringLiteral("検索")},
            {"palette", QStringLiteral("Rilo HTML")},
            {"entry editor", QStringLiteral("ツールフォーム変更")},
            {"go to line", GoToLineDialog::Title},
        };
        for (const auto& [name, caption] : opened) {
            SCOPED_TRACE(name);
            ModelWindow& w = ui.shownWindow(caption);
            const Placed placed(name, w.geometry());
            EXPECT_TRUE(allOn(Placed("editor window", editor), {placed}));
            EXPECT_TRUE(allOn(Placed("screen", screen), {placed}));
            w.close();
        }
        tk.processEvents();
    }
}

TEST_F(EditorWindowTest, MinimisingZeroesTheWidthsOnlyAndRestoringFitsAgain) {
    window().resizeClient(9000, 7000);
    const Twips height = box(0).height();
    window().minimize();
    EXPECT_EQ(box(0).width(), 0);
    EXPECT_EQ(box(1).width(), 0);
    EXPECT_EQ(box(0).height(), height);
    window().restore();
    EXPECT_EQ(box(1).width(), 9000);
    EXPECT_EQ(box(1).height(), height);
}

TEST_F(EditorWindowTest, WrapToggleCarriesTheTextAndMarksTheDocumentModified) {
    box(0).setText(QStringLiteral("first\r\nsecond"));
    document().markSaved();
    choose("wrapItem");
    EXPECT_TRUE(form->documents().wrapOn());
    EXPECT_TRUE(item("wrapItem").checked());
    EXPECT_FALSE(box(0).enabled() || box(0).visible());
    EXPECT_TRUE(box(1).enabled() && box(1).visible());
    EXPECT_EQ(box(1).text(), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(box(1).selStart(), 0);
    EXPECT_TRUE(document().modified());
    EXPECT_TRUE(box(1).hasFocus());

    document().markSaved();
    box(1).setSelStart(3);
    choose("wrapItem");
    EXPECT_FALSE(form->documents().wrapOn());
    EXPECT_FALSE(item("wrapItem").checked());
    EXPECT_EQ(box(0).text(), QStringLiteral("first\r\nsecond"));
    EXPECT_TRUE(document().modified());
    EXPECT_EQ(window().caption(), QStringLiteral("Rilo HTML"));
}

TEST_F(EditorWindowTest, WrapToggleAfterGrowingShowsTheOtherBoxAtTheNewSize) {
    window().resizeClient(10000, 8000);
    const Rect grown = box(0).geometry();
    ASSERT_EQ(grown.width, 10000);
    choose("wrapItem");
    EXPECT_EQ(box(1).geometry(), grown);
}

TEST_F(EditorWindowTest, EveryChangeOfEitherBoxSetsTheModifiedFlag) {
    box(0).type(QStringLiteral("a"));
    EXPECT_TRUE(document().modified());
    document().markSaved();
    box(1).setText(QStringLiteral("hidden box too"));
    EXPECT_TRUE(document().modified());
}

// Tag completion acts on a "<" only when "<" was the last key typed: what it
// does after a change shows which key was recorded last.
TEST_F(EditorWindowTest, TypedKeysAreRecordedAndCtrlNInsertsNothing) {
    box(0).setText(QStringLiteral("abc"));
    box(0).setSelStart(3);
    box(0).typeKey(keys::CtrlN);
    EXPECT_EQ(box(0).text(), QStringLiteral("abc"));
    choose("tagCompletionItem");

    box(0).type(QStringLiteral("<"));
    EXPECT_EQ(box(0).text(), QStringLiteral("abc</>")) << "\"<\" recorded";

    box(0).setSelStart(6);
    box(0).typeKey(keys::CtrlN);
    EXPECT_EQ(box(0).text(), QStringLiteral("abc</>"));
    box(0).setSelText(QStringLiteral("<"));
    EXPECT_EQ(box(0).text(), QStringLiteral("abc</><")) << "Ctrl+N recorded over \"<\"";

    box(0).setText(QStringLiteral("x"));
    box(0).setSelStart(1);
    box(0).type(QStringLiteral("<"));
    box(0).setSelStart(4);
    box(0).pressDelete(); // produces no character code
    box(0).setSelText(QStringLiteral("<"));
    EXPECT_EQ(box(0).text(), QStringLiteral("x</></>")) << "\"<\" still the last key";
}

TEST_F(EditorWindowTest, AllCopyPutsTheActiveBoxTextOnTheClipboard) {
    box(0).setText(QStringLiteral("old text of box 0"));
    choose("wrapItem");
    box(1).setText(QStringLiteral("box 1\r\ntext"));
    document().markSaved();
    box(1).setSelStart(2);

    choose("copyAllItem");
    EXPECT_EQ(tk.clipboard_.text(), QStringLiteral("box 1\r\ntext"));
    tk.clipboard_.setText(QStringLiteral("other"));
    ui.clickButton(QStringLiteral("copyAllButton"));
    EXPECT_EQ(tk.clipboard_.text(), QStringLiteral("box 1\r\ntext"));
    EXPECT_EQ(tk.clipboard_.clears, 2);
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(box(1).selStart(), 2);
}

TEST_F(EditorWindowTest, SeparatorsAndUnknownButtonsDoNothing) {
    box(0).setText(QStringLiteral("x"));
    for (const QString& name : {QString(), QStringLiteral("copyAll"), QStringLiteral("nothing")})
        ui.clickButton(name);
    EXPECT_EQ(box(0).text(), QStringLiteral("x"));
    EXPECT_TRUE(tk.clipboard_.text().isEmpty());
}

TEST_F(EditorWindowTest, TagCompletionMenuTogglesItsMarkAndTheMode) {
    choose("tagCompletionItem");
    EXPECT_TRUE(item("tagCompletionItem").checked());
    box(0).type(QStringLiteral("<"));
    EXPECT_EQ(box(0).text(), QStringLiteral("</>")) << "on: \"<\" is completed";

    choose("tagCompletionItem");
    EXPECT_FALSE(item("tagCompletionItem").checked());
    box(0).setText(QString());
    box(0).type(QStringLiteral("<"));
    EXPECT_EQ(box(0).text(), QStringLiteral("<")) << "off: nothing is added";
}

TEST_F(EditorWindowTest, StartupSelectsTheStoredBox) {
    choose("wrapItem");
    messages().answers = {MessageBox::Answer::No}; // the wrap toggle is a change: not saved
    ASSERT_TRUE(window().close());
    start();
    EXPECT_TRUE(form->documents().wrapOn());
    EXPECT_TRUE(item("wrapItem").checked());
    EXPECT_FALSE(box(0).enabled() || box(0).visible());
    EXPECT_TRUE(box(1).enabled() && box(1).visible());
}

TEST_F(EditorWindowTest, CaptionNamesTheCurrentDocumentsPath) {
    const QString path = programDir.filePath(QStringLiteral("a.html"));
    dialog().answers.push_back(ModelCommonDialog::choose(path));
    choose("saveAsItem");
    EXPECT_EQ(window().caption(), path + QStringLiteral(" - Rilo Java"));
}

TEST_F(EditorWindowTest, ExitClosesTheWindow) {
    choose("exitItem");
    EXPECT_FALSE(window().isVisible());
}

} // namespace
} // namespace rilo::test
