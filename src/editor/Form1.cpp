/*
 * Builds the editor window and routes its events. The constructor makes the menus, the toolbar,
 * the two editing boxes and the status bar, then the subsystems (files, settings, palette, search,
 * appearance), each of which takes this form and works on st and the active box. Both boxes show
 * one shared document, so switching the wrap mode only changes which box is enabled and visible.
 * Form_Load reads the command-line document before loading the settings. Closing asks the save
 * question first, and it shuts the secondary windows and saves the settings only when the closing
 * goes on.
 */
#include "editor/Form1.h"

#include "appearance/Appearance.h"
#include "editor/FileCommands.h"
#include "palette/Palette.h"
#include "search/Search.h"
#include "settings/Settings.h"
#include "typing/LineBreakTags.h"
#include "typing/TagCompletion.h"

namespace rilo {

namespace {
// Layout of the client area, in twips.
constexpr Twips ToolbarHeight = 336;
constexpr Twips StatusBarHeight = 255;
constexpr Twips BoxTop = 360;
// Taken from the client height to give the boxes' height: 336 + 252 + 40 = 628 twips.
constexpr Twips LayoutReserve = 336 + 252 + 40;
constexpr Rect DesignClient{3456, 900, 6612, 4968};

const FontSpec DesignFont{QStringLiteral("System"), 13.2, false, false, false, false};
constexpr Color DesignFore = 0x0000FF00;
constexpr Color DesignBack = 0x00FFFFFF;
} // namespace

// The common dialog needs the window, and the subsystems are made only after every control exists.
// The resize and unload handlers are hooked last, once everything they call is in place.
Form1::Form1(Toolkit& toolkit, Startup startup)
    : toolkit(toolkit), startup(std::move(startup)),
      window(toolkit.createWindow(WindowKind::Main)) {
    window->setCaption(QString::fromLatin1(DesignCaption));
    createMenus();
    createToolbar();
    createControls();
    createStatusBar();
    CommonDialog1 = toolkit.createCommonDialog(*window);
    window->setClientGeometry(DesignClient);

    files = std::make_unique<FileCommands>(*this);
    settings = std::make_unique<Settings>(*this);
    palette = std::make_unique<Palette>(*this);
    search = std::make_unique<Search>(*this);
    appearance = std::make_unique<Appearance>(*this);

    window->onResize = [this] { Form_Resize(); };
    window->onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

Form1::~Form1() = default;

void Form1::createControls() {
    // Box 0 is the editing box and box 1 the wrapping box; each handler captures i so it knows
    // which box raised the event.
    const TextBoxKind kinds[2] = {TextBoxKind::Editing, TextBoxKind::Wrapping};
    for (int i = 0; i < 2; ++i) {
        TextBox& box = window->addTextBox(kinds[i]);
        box.setGeometry({0, BoxTop, 0, 0});
        box.setFont(DesignFont);
        box.setForeColor(DesignFore);
        box.setBackColor(DesignBack);
        box.onChange = [this, i] { Text1_Change(i); };
        box.onKeyPress = [this, i](int& key) { Text1_KeyPress(i, key); };
        box.onFilesDropped = [this, i](const QStringList& f) { Text1_OLEDragDrop(i, f); };
        Text1[i] = &box;
    }
    // From here on both boxes hold one document, which is why carryTextFrom has nothing to copy.
    Text1[1]->shareDocumentWith(*Text1[0]);
}

void Form1::createMenus() {
    MenuBar& bar = window->menuBar();
    // Adds an item with a Latin-1 name and a UTF-8 caption, wires its click to handler and returns
    // its address for the menu fields below.
    auto item = [](Menu& m, const char* name, const char* caption, auto handler,
                   const QString& shortcut = {}) {
        MenuItem& it = m.addItem(QString::fromLatin1(name), QString::fromUtf8(caption), shortcut);
        it.onClick = handler;
        return &it;
    };

    Menu& files = bar.addMenu(QStringLiteral("IDFILES"), QStringLiteral("ファイル"));
    fnew = item(files, "fnew", "新規作成", [this] { fnew_Click(); });
    IDLOAD = item(files, "IDLOAD", "開く", [this] { IDLOAD_Click(); });
    files.addSeparator(QStringLiteral("ber"));
    IDSAVE = item(files, "IDSAVE", "名前をつけて保存", [this] { IDSAVE_Click(); });
    ffsave = item(files, "ffsave", "上書き保存", [this] { ffsave_Click(); });
    fprin = item(files, "fprin", "印刷", [this] { fprin_Click(); });
    files.addSeparator(QStringLiteral("SEP"));
    exit = item(
        files, "exit", "終了", [this] { exit_Click(); }, QStringLiteral("Ctrl+E"));

    Menu& sett = bar.addMenu(QStringLiteral("sett"), QStringLiteral("機能"));
    Menu& ff = sett.addSubmenu(QStringLiteral("ff"), QStringLiteral("テキスト"));
    ffont = item(ff, "ffont", "フォント", [this] { ffont_Click(); });
    fcor = item(ff, "fcor", "フォントカラー", [this] { fcor_Click(); });
    fcolo = item(ff, "fcolo", "背景カラー", [this] { fcolo_Click(); });
    tab_kin = item(sett, "tab_kin", "タブ機能をつける", [this] { tab_kin_Click(); });
    utan = item(sett, "utan", "右端で折り返す", [this] { utan_Click(); });
    sett.addSeparator(QStringLiteral("brt"));
    fsize = item(sett, "fsize", "改行タグ自動付加", [this] { fsize_Click(); });
    Menu& tform = sett.addSubmenu(QStringLiteral("tform"), QStringLiteral("ツールフォーム"));
    thyo = item(tform, "thyo", "表示", [this] { thyo_Click(); });
    tsaku = item(tform, "tsaku", "消去", [this] { tsaku_Click(); });
    tcha = item(tform, "tcha", "変更", [this] { tcha_Click(); });
    allcop = item(sett, "allcop", "オールコピー", [this] { allcop_Click(); });
    sett.addSeparator(QStringLiteral("berw"));
    kenns = item(sett, "kenns", "検索", [this] { kenns_Click(); });
    chikan = item(sett, "chikan", "置換", [this] { chikan_Click(); });

    Menu& hi = bar.addMenu(QStringLiteral("hi"), QStringLiteral("バージョン"));
    ver = item(hi, "ver", "バージョン情報", [this] { ver_Click(); });
}

void Form1::createToolbar() {
    Toolbar1 = &window->addToolbar(ToolbarHeight);
    Toolbar1->addButton(QStringLiteral("bnew"), QStringLiteral("新規作成"), QStringLiteral("bnew"));
    Toolbar1->addButton(QStringLiteral("open"), QStringLiteral("ファイルを開く"),
                        QStringLiteral("open"));
    Toolbar1->addButton(QStringLiteral("sabu"), QStringLiteral("上書き保存"),
                        QStringLiteral("sabu"));
    Toolbar1->addSeparator();
    Toolbar1->addButton(QStringLiteral("toolf"), QStringLiteral("ツールフォーム"),
                        QStringLiteral("compa"));
    Toolbar1->addButton(QStringLiteral("allco"), QStringLiteral("オールコピー"),
                        QStringLiteral("alco"));
    Toolbar1->addSeparator();
    Toolbar1->addButton(QStringLiteral("rint"), QStringLiteral("印刷"), QStringLiteral("rint"));
    // The separators take indices too, so the buttons are 1, 2, 3, 5, 6 and 8 in the order they
    // were added.
    Toolbar1->onButtonClick = [this](int index) { Toolbar1_ButtonClick(index); };
}

void Form1::createStatusBar() {
    StatusBar1 = &window->addStatusBar(StatusBarHeight);
    StatusBar1->addPanel(PanelKind::Date, 1440, QStringLiteral("one"));
    StatusBar1->addPanel(PanelKind::Time, 1440, {});
    StatusBar1->addPanel(PanelKind::Text, 1440, QStringLiteral("scj"));
}

// The command-line document is read before loadsettings, so commandLineRead is already known when
// the settings choose the active box.
void Form1::Form_Load() {
    files->openCommandLine(startup.commandLine);
    StatusBar1->setPanelText(3, QString());
    settings->loadsettings();
}

void Form1::show() {
    window->show();
    window->activate();
    activeBox().setFocus();
}

void Form1::setFileCaption(const QString& path) {
    window->setCaption(path + QString::fromLatin1(CaptionSuffix));
}

// Negative sizes are skipped. For example, a scaleHeight of 500 gives 500 - 628 = -128, and the
// boxes keep their heights.
void Form1::Form_Resize() {
    const Twips w = window->scaleWidth();
    if (w >= 0) {
        Text1[0]->setWidth(w);
        Text1[1]->setWidth(w);
    }
    const Twips h = window->scaleHeight() - LayoutReserve;
    if (h >= 0) {
        Text1[0]->setHeight(h);
        Text1[1]->setHeight(h);
    }
}

void Form1::Form_Unload(int& cancel) {
    // Setting cancel keeps the window open. Nothing is closed or saved when the user stops the
    // closing.
    if (!files->confirmClose()) {
        cancel = 1;
        return;
    }
    palette->closeWindows();
    search->closeDialog();
    settings->savesettings();
}

void Form1::Toolbar1_ButtonClick(int index) {
    switch (index) {
    case 1: files->newdoc(); break;
    case 2: files->opendoc(); break;
    case 3: files->savedoc(); break;
    case 5: palette->showtool(); break;
    case 6: allCopy(); break;
    case 8: appearance->printdoc(); break;
    default: break;
    }
}

void Form1::fnew_Click() { files->newdoc(); }
void Form1::IDLOAD_Click() { files->opendoc(); }
void Form1::IDSAVE_Click() { files->saveas(); }
void Form1::ffsave_Click() { files->savedoc(); }
void Form1::fprin_Click() { appearance->printdoc(); }
void Form1::exit_Click() { window->close(); }
void Form1::ffont_Click() { appearance->ffont(); }
void Form1::fcor_Click() { appearance->fcor(); }
void Form1::fcolo_Click() { appearance->fcolo(); }
void Form1::fsize_Click() { backr(); }
void Form1::thyo_Click() { palette->showtool(); }
void Form1::tsaku_Click() { palette->tsaku(); }
void Form1::tcha_Click() { palette->tcha(); }
void Form1::allcop_Click() { allCopy(); }
void Form1::kenns_Click() { search->kenns(); }
void Form1::chikan_Click() { search->chikan(); }

void Form1::ver_Click() {
    if (startup.showAbout)
        startup.showAbout();
}

// The menu check is toggled and stored in tabkin as -1 for on and 0 for off, the 16-bit boolean
// form of EditorState.
void Form1::tab_kin_Click() {
    const bool on = !tab_kin->checked();
    tab_kin->setChecked(on);
    st.tabkin = on ? -1 : 0;
}

// Checked selects the wrapping box 1, unchecked the editing box 0.
void Form1::utan_Click() {
    int next = 0;
    if (!utan->checked()) {
        utan->setChecked(true);
        next = 1;
    } else {
        utan->setChecked(false);
    }
    // The old box is read from actbox before actbox changes, because activeBox looks the box up
    // through it.
    const int from = st.actbox;
    const bool hadFocus = Text1[from]->hasFocus();
    Text1[from]->setEnabled(false);
    Text1[from]->setVisible(false);
    st.actbox = quint8(next);
    Text1[next]->setEnabled(true);
    Text1[next]->setVisible(true);
    // The box now shown takes over the shared document that both boxes display.
    activeBox().takeSharedDocument();
    // The box that had the focus is gone; the user types on in the one shown.
    if (hadFocus)
        activeBox().setFocus();
}

// Both boxes show one document: there is nothing to carry.
void Form1::carryTextFrom(int) {}

// Every box is disabled and hidden first, and then only the box chosen by actbox is shown. The
// wrap check mark is made to agree with that choice.
void Form1::selectStartupBox() {
    utan->setChecked(st.actbox != 0);
    for (TextBox* box : Text1) {
        box->setEnabled(false);
        box->setVisible(false);
    }
    activeBox().setEnabled(true);
    activeBox().setVisible(true);
}

// The clipboard is cleared before the whole text of the active box is put on it.
void Form1::allCopy() {
    Clipboard& clip = toolkit.clipboard();
    clip.clear();
    clip.setText(activeBox().text());
}

// Each change marks the document dirty with -1 and runs the completion rule on the active box,
// whichever box raised the event.
void Form1::Text1_Change(int) {
    st.dirty = -1;
    runCompletionRule(st, activeBox());
}

// Every key is recorded in lastkey; CtrlN also starts sagasi.
void Form1::Text1_KeyPress(int, int& keyAscii) {
    st.lastkey = qint16(keyAscii);
    if (st.lastkey == keys::CtrlN)
        sagasi();
}

void Form1::Text1_OLEDragDrop(int, const QStringList& dropped) { files->openDropped(dropped); }

void Form1::inser(int oin) { palette->inser(oin); }
void Form1::btin(const QString& btxs, const QString& btxe, const QString& btb, Pos btp, int oin) {
    palette->btin(btxs, btxe, btb, btp, oin);
}
void Form1::chaq(int oin) { palette->chaq(oin); }
void Form1::tann(const QString& mir, qint16 che) { search->tann(mir, che); }
void Form1::chika(const QString& chi, const QString& kae, qint16 che) {
    search->chika(chi, kae, che);
}
void Form1::alchi(const QString& chi, const QString& kae, qint16 che) {
    search->alchi(chi, kae, che);
}
void Form1::sagasi() { search->sagasi(); }
// Qualified with rilo:: so that it calls the free function on the active box and not this member
// again.
void Form1::backr() { rilo::backr(activeBox()); }

} // namespace rilo
