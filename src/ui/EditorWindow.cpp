#include "ui/EditorWindow.h"

#include "files/DocumentMessages.h"
#include "platform/Placement.h"
#include "settings/EditorOptions.h"
#include "settings/SettingsFile.h"
#include "typing/LineBreakTags.h"
#include "typing/TagCompletion.h"

namespace rilo {

namespace {
// Layout of the client area, in twips.
constexpr Twips ToolbarHeight = 336;
constexpr Twips BoxTop = 360;
// The boxes end this far above the status bar, whatever height its font gives it.
constexpr Twips GapAboveStatusBar = 13;

const FontSpec DesignFont{QString::fromLatin1(DefaultFontFamily), 13.2, false, false, false, false};
constexpr Color DesignFore = 0x0000FF00;
constexpr Color DesignBack = 0x00FFFFFF;
} // namespace

EditorWindow::EditorWindow(Toolkit& toolkit, Startup startup)
    : toolkit(toolkit), startup(std::move(startup)), window(toolkit.createWindow(WindowKind::Main)),
      // Menus and toolbar come first, then the boxes, then the status bar.
      boxes((createMenus(), createToolbar(), createEditingBox(TextBoxKind::Editing)),
            createEditingBox(TextBoxKind::Wrapping)),
      statusBar(createStatusBar()), commonDialog(toolkit.createCommonDialog(*window)),
      document(boxes), files(document, *commonDialog, toolkit.messageBox()),
      formats(document, toolkit.messageBox()), search(boxes),
      appearance(boxes, *commonDialog, toolkit.printer()),
      settings({*window, boxes, palette, carried, tagCompletionOn},
               settingsFilePath(this->startup.programFolder, this->startup.userConfigFolder)),
      paletteWindows(toolkit, palette, document, *window),
      searchDialogs(toolkit, search, document, *window), colouring(boxes),
      preview(document, files, toolkit.messageBox(), toolkit.programs()),
      editMenu(*editMenuItems, boxes),
      recentFilesMenu(*recentFilesItems, recentFiles, toolkit.messageBox(),
                      [this](const QString& path) { return openRecent(path); }),
      goToLineDialog(toolkit, document, *window), outputPane(*window),
      java({document, files, toolkit.messageBox(), toolkit.processes(), carried, outputPane}),
      recovery(this->startup.recoveryFolder) {
    window->setCaption(QString::fromLatin1(DesignCaption));
    // A settings file may place the window elsewhere while it loads.
    window->setGeometry(starterPlace(window->workArea()));
    // One document in both boxes: switching the wrap mode copies nothing
    // and keeps the undo history.
    boxes.wrapped().shareDocumentWith(boxes.plain());
    document.onPathChanged = [this](const QString& path) {
        setFileCaption(path);
        recentFiles.add(path);
        colouring.apply(path);
    };
    document.onFormatChanged = [this] { showFormat(); };
    // Another program may have changed the file while the user was there.
    window->onActivate = [this] { files.checkFileOnDisk(); };
    window->onResize = [this] { onResize(); };
    window->onUnload = [this](int& cancel) { onUnload(cancel); };
    outputPane.onRevealed = [this] { onResize(); };
    java.onStatus = [this](const QString& text) { statusBar->setPanelText(4, text); };
}

EditorWindow::~EditorWindow() = default;

TextBox& EditorWindow::createEditingBox(TextBoxKind kind) {
    TextBox& box = window->addTextBox(kind);
    box.setGeometry({0, BoxTop, 0, 0});
    box.setFont(DesignFont);
    box.setForeColor(DesignFore);
    box.setBackColor(DesignBack);
    box.setAccessibleName(kind == TextBoxKind::Wrapping ? QStringLiteral("本文（右端で折り返す）")
                                                        : QStringLiteral("本文"));
    box.onChange = [this] { onTextChanged(); };
    box.onKeyPress = [this](int& key) { onKeyPress(key); };
    box.onFilesDropped = [this](const QStringList& files) { onFilesDropped(files); };
    return box;
}

void EditorWindow::createMenus() {
    MenuBar& bar = window->menuBar();
    auto item = [](Menu& m, const char* name, const char* caption, auto handler,
                   const QString& shortcut = {}) {
        MenuItem& it = m.addItem(QString::fromLatin1(name), QString::fromUtf8(caption), shortcut);
        it.onClick = handler;
        return &it;
    };

    // The commands of every menu but Edit read or replace the document, or
    // open what does: the text being composed is committed first. The Edit
    // menu's commands are the box's own, which act around the composition.
    auto commandMenu = [&](const char* name, const QString& caption) -> Menu& {
        Menu& m = bar.addMenu(QString::fromLatin1(name), caption);
        m.onItemRun = [this] { commitComposition(); };
        return m;
    };

    Menu& files = commandMenu("fileMenu", QStringLiteral("ファイル"));
    newItem = item(files, "newItem", "新規作成", [this] { onNew(); });
    openItem = item(
        files, "openItem", "開く", [this] { onOpen(); }, QStringLiteral("Ctrl+O"));
    files.addSeparator(QStringLiteral("openSeparator"));
    saveAsItem = item(
        files, "saveAsItem", "名前をつけて保存", [this] { onSaveAs(); },
        QStringLiteral("Ctrl+Shift+S"));
    saveItem = item(
        files, "saveItem", "上書き保存", [this] { onSave(); }, QStringLiteral("Ctrl+S"));
    printItem = item(
        files, "printItem", "印刷", [this] { onPrint(); }, QStringLiteral("Ctrl+P"));
    previewItem = item(
        files, "previewItem", "ブラウザで表示", [this] { onPreview(); }, QStringLiteral("F5"));
    recentFilesItems =
        &files.addSubmenu(QStringLiteral("recentFilesMenu"), QStringLiteral("最近使ったファイル"));
    encodingMenu = std::make_unique<EncodingMenu>(files, document, this->files, formats);
    files.addSeparator(QStringLiteral("exitSeparator"));
    exitItem = item(
        files, "exitItem", "終了", [this] { onExit(); }, QStringLiteral("Ctrl+E"));

    editMenuItems = &bar.addMenu(QStringLiteral("editMenu"), QStringLiteral("編集"));

    Menu& tools = commandMenu("toolsMenu", QStringLiteral("機能"));
    Menu& text = tools.addSubmenu(QStringLiteral("textMenu"), QStringLiteral("テキスト"));
    fontItem = item(text, "fontItem", "フォント", [this] { onFont(); });
    textColourItem = item(text, "textColourItem", "フォントカラー", [this] { onTextColour(); });
    backgroundColourItem =
        item(text, "backgroundColourItem", "背景カラー", [this] { onBackgroundColour(); });
    tagCompletionItem =
        item(tools, "tagCompletionItem", "タブ機能をつける", [this] { onTagCompletionToggled(); });
    wrapItem = item(tools, "wrapItem", "右端で折り返す", [this] { onWrapToggled(); });
    tools.addSeparator(QStringLiteral("wrapSeparator"));
    lineBreakTagsItem =
        item(tools, "lineBreakTagsItem", "改行タグ自動付加", [this] { onAddLineBreakTags(); });
    Menu& palette =
        tools.addSubmenu(QStringLiteral("paletteMenu"), QStringLiteral("ツールフォーム"));
    showPaletteItem = item(palette, "showPaletteItem", "表示", [this] { onShowPalette(); });
    closePaletteItem = item(palette, "closePaletteItem", "消去", [this] { onClosePalette(); });
    editPaletteItem = item(palette, "editPaletteItem", "変更", [this] { onEditPalette(); });
    copyAllItem = item(tools, "copyAllItem", "オールコピー", [this] { onCopyAll(); });
    tools.addSeparator(QStringLiteral("searchSeparator"));
    findItem = item(
        tools, "findItem", "検索", [this] { onFind(); }, QStringLiteral("Ctrl+F"));
    replaceItem = item(
        tools, "replaceItem", "置換", [this] { onReplace(); }, QStringLiteral("Ctrl+H"));
    tools.addSeparator(QStringLiteral("linesSeparator"));
    goToLineItem = item(
        tools, "goToLineItem", "行へ移動", [this] { onGoToLine(); }, QStringLiteral("Ctrl+G"));
    lineNumbersItem =
        item(tools, "lineNumbersItem", "行番号を表示", [this] { onLineNumbersToggled(); });
    colouringItem = item(tools, "colouringItem", "色分け表示", [this] { onColouringToggled(); });

    Menu& java = commandMenu("javaMenu", QStringLiteral("Java"));
    chooseCompilerItem =
        item(java, "chooseCompilerItem", "コンパイラの選択", [this] { onChooseCompiler(); });
    java.addSeparator(QStringLiteral("compileSeparator"));
    compileItem = item(
        java, "compileItem", "コンパイル", [this] { onCompile(); }, QStringLiteral("F7"));
    runItem = item(
        java, "runItem", "実行", [this] { onRun(); }, QStringLiteral("F9"));
    stopItem = item(java, "stopItem", "実行の中止", [this] { onStopProgram(); });

    Menu& version = commandMenu("versionMenu", QStringLiteral("バージョン"));
    aboutItem = item(version, "aboutItem", "バージョン情報", [this] { onAbout(); });
}

void EditorWindow::createToolbar() {
    toolbar = &window->addToolbar(ToolbarHeight);
    toolbar->addButton(QStringLiteral("newButton"), QStringLiteral("新規作成"),
                       QStringLiteral("new"));
    toolbar->addButton(QStringLiteral("openButton"), QStringLiteral("ファイルを開く"),
                       QStringLiteral("open"));
    toolbar->addButton(QStringLiteral("saveButton"), QStringLiteral("上書き保存"),
                       QStringLiteral("save"));
    toolbar->addSeparator();
    toolbar->addButton(QStringLiteral("paletteButton"), QStringLiteral("ツールフォーム"),
                       QStringLiteral("palette"));
    toolbar->addButton(QStringLiteral("copyAllButton"), QStringLiteral("オールコピー"),
                       QStringLiteral("copyAll"));
    toolbar->addSeparator();
    toolbar->addButton(QStringLiteral("printButton"), QStringLiteral("印刷"),
                       QStringLiteral("print"));
    toolbar->onButtonClick = [this](int index) { onToolbarButton(index); };
}

StatusBar* EditorWindow::createStatusBar() {
    StatusBar& bar = window->addStatusBar();
    bar.addPanel(PanelKind::Date, 1440, QStringLiteral("datePanel"));
    bar.addPanel(PanelKind::Time, 1440, {});
    bar.addPanel(PanelKind::Text, 1440, QStringLiteral("formatPanel"));
    // The last panel takes what room is left, and leaves the format its whole text.
    bar.addPanel(PanelKind::Text, 1440, QStringLiteral("javaPanel"));
    return &bar;
}

void EditorWindow::load() {
    // First, so that the command-line document goes on top of the recent list.
    loadOptions();
    // The format panel stays empty until a document is in.
    statusBar->setPanelText(3, QString());
    files.openCommandLine(startup.files.value(0));
    settings.loadSettings();
    showModes();
    colouring.apply(document.path());
}

void EditorWindow::loadOptions() {
    const EditorOptions options = readEditorOptions(optionsFilePath(settings.filePath()));
    colouring.setColouringOn(options.colouring);
    colouring.setLineNumbersOn(options.lineNumbers);
    recentFiles.setPaths(options.recentFiles);
    outputPane.setHeight(options.outputHeight);
    files.setBackupPolicy(options.backup);
}

void EditorWindow::saveOptions() {
    // Options the window does not change stay as the file has them.
    EditorOptions options = readEditorOptions(optionsFilePath(settings.filePath()));
    options.colouring = colouring.colouringOn();
    options.lineNumbers = colouring.lineNumbersOn();
    options.recentFiles = recentFiles.paths();
    options.outputHeight = outputPane.height();
    writeEditorOptions(optionsFilePath(settings.filePath()), options);
}

void EditorWindow::show() {
    window->show();
    window->activate();
    document.box().setFocus();
}

void EditorWindow::setFileCaption(const QString& path) {
    window->setCaption(path + QString::fromLatin1(CaptionSuffix));
}

void EditorWindow::showFormat() {
    statusBar->setPanelText(3, messages::formatText(document.format()));
    encodingMenu->showFormat();
}

void EditorWindow::showModes() {
    tagCompletionItem->setChecked(tagCompletionOn);
    wrapItem->setChecked(boxes.wrapOn());
    lineNumbersItem->setChecked(colouring.lineNumbersOn());
    colouringItem->setChecked(colouring.colouringOn());
    for (TextBox* box : boxes.both()) {
        box->setEnabled(false);
        box->setVisible(false);
    }
    boxes.active().setEnabled(true);
    boxes.active().setVisible(true);
}

void EditorWindow::onResize() {
    const Twips w = window->scaleWidth();
    Twips h = window->scaleHeight() - BoxTop - statusBar->height() - GapAboveStatusBar;
    if (outputPane.shown()) {
        // The boxes keep at least a third of the room.
        const Twips pane = std::min(outputPane.height(), h * 2 / 3);
        h -= pane;
        outputPane.place(BoxTop + std::max<Twips>(h, 0), std::max<Twips>(w, 0));
    }
    for (TextBox* box : boxes.both()) {
        if (w >= 0)
            box->setWidth(w);
        if (h >= 0)
            box->setHeight(h);
    }
}

void EditorWindow::commitComposition() { document.box().commitComposition(); }

void EditorWindow::onUnload(int& cancel) {
    // The save question is about the text the user has entered.
    commitComposition();
    if (!files.confirmClose()) {
        cancel = 1;
        return;
    }
    closeDown();
}

RecoveryOutcome EditorWindow::endWithoutQuestions() {
    // The copy holds the text the user has entered.
    commitComposition();
    const RecoveryOutcome kept = recovery.keep(document);
    if (kept.kind != RecoveryOutcome::Kind::Failed)
        closeDown();
    return kept;
}

void EditorWindow::tellRecoveryCopiesFound() {
    const std::vector<FoundRecoveryCopy> copies = recovery.find();
    if (!copies.empty())
        toolkit.messageBox().show(messages::recoveryCopiesFound(recovery.folder(), copies),
                                  mb::OkOnly + mb::Information, messages::warningTitle());
}

void EditorWindow::closeDown() {
    java.stop();
    paletteWindows.closeWindows();
    searchDialogs.close();
    goToLineDialog.close();
    settings.saveSettings();
    saveOptions();
}

void EditorWindow::onToolbarButton(int index) {
    commitComposition();
    switch (index) {
    case 1: onNew(); break;
    case 2: onOpen(); break;
    case 3: onSave(); break;
    case 5: onShowPalette(); break;
    case 6: onCopyAll(); break;
    case 8: onPrint(); break;
    default: break;
    }
}

void EditorWindow::onNew() {
    if (files.newDocument())
        colouring.apply({});
}
void EditorWindow::onOpen() { files.openDocument(); }
void EditorWindow::onSaveAs() { files.saveAs(); }
void EditorWindow::onSave() {
    if (files.save())
        recentFiles.add(document.path());
}
void EditorWindow::onPrint() { appearance.print(); }
void EditorWindow::onExit() { window->close(); }
void EditorWindow::onFont() { appearance.chooseFont(); }
void EditorWindow::onTextColour() {
    appearance.chooseTextColour();
    colouring.apply(document.path());
}
void EditorWindow::onBackgroundColour() {
    appearance.chooseBackgroundColour();
    colouring.apply(document.path());
}
void EditorWindow::onAddLineBreakTags() { addLineBreakTags(document.box()); }
void EditorWindow::onShowPalette() { paletteWindows.showPalette(); }
void EditorWindow::onClosePalette() { paletteWindows.closePalette(); }
void EditorWindow::onEditPalette() { paletteWindows.editPalette(); }
void EditorWindow::onFind() { searchDialogs.openFind(); }
void EditorWindow::onReplace() { searchDialogs.openReplace(); }

void EditorWindow::onPreview() { preview.show(); }
void EditorWindow::onGoToLine() { goToLineDialog.open(); }

void EditorWindow::onLineNumbersToggled() {
    colouring.setLineNumbersOn(!lineNumbersItem->checked());
    lineNumbersItem->setChecked(colouring.lineNumbersOn());
    colouring.apply(document.path());
}

void EditorWindow::onColouringToggled() {
    colouring.setColouringOn(!colouringItem->checked());
    colouringItem->setChecked(colouring.colouringOn());
    colouring.apply(document.path());
}

void EditorWindow::onChooseCompiler() { chooseJavaCompiler(*commonDialog, carried); }
void EditorWindow::onCompile() { java.compile(); }
void EditorWindow::onRun() { java.run(); }
void EditorWindow::onStopProgram() { java.stop(); }

// The save question comes first, as closing asks it.
bool EditorWindow::openRecent(const QString& path) {
    if (!files.confirmClose())
        return true;
    return files.openPath(path);
}

void EditorWindow::onAbout() {
    if (startup.showAbout)
        startup.showAbout();
}

void EditorWindow::onTagCompletionToggled() {
    tagCompletionOn = !tagCompletionItem->checked();
    tagCompletionItem->setChecked(tagCompletionOn);
}

void EditorWindow::onWrapToggled() {
    TextBox& from = boxes.active();
    const bool hadFocus = from.hasFocus();
    from.setEnabled(false);
    from.setVisible(false);
    boxes.setWrapOn(!wrapItem->checked());
    wrapItem->setChecked(boxes.wrapOn());
    TextBox& to = boxes.active();
    to.setEnabled(true);
    to.setVisible(true);
    // The steps of taking the text over stay (caret at 0, one Change, so the
    // document counts as modified), though nothing is copied.
    to.takeSharedDocument();
    // The box that had the focus is gone; the user types on in the one shown.
    if (hadFocus)
        to.setFocus();
}

void EditorWindow::onCopyAll() {
    Clipboard& clip = toolkit.clipboard();
    clip.clear();
    clip.setText(document.box().text());
}

void EditorWindow::onTextChanged() {
    document.setModified(true);
    if (tagCompletionOn)
        runCompletionRule(lastKey, document.box());
}

void EditorWindow::onKeyPress(int& keyAscii) {
    lastKey = keyAscii;
    if (lastKey == keys::CtrlN)
        search.findNext();
}

void EditorWindow::onFilesDropped(const QStringList& dropped) { files.openDropped(dropped); }

} // namespace rilo
