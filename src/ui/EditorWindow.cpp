/*
 * Builds the editor's main window and connects its menus, toolbar, tab bar, status bar and editing
 * boxes to the feature objects, which act on the workspace's current document. The constructor
 * creates the controls first and the features after them, and depends on the order in which the
 * members are declared. The constructor body then joins the window, document and feature
 * callbacks. load() reads the settings and opens documents before the window is shown. Closing
 * goes through onUnload or endWithoutQuestions, and both end in closeDown, which writes the
 * settings and the session.
 */
#include "ui/EditorWindow.h"

#include <QDir>
#include <QFileInfo>

#include "files/DocumentMessages.h"
#include "platform/Placement.h"
#include "settings/EditorOptions.h"
#include "settings/SessionFile.h"
#include "settings/SettingsFile.h"
#include "typing/GoToPartner.h"
#include "typing/LineBreakTags.h"
#include "typing/TagCompletion.h"

namespace rilo {

namespace {
// Layout of the client area, in twips.
constexpr Twips ToolbarHeight = 336;
// This is the top edge of the tab bar. The boxes start at BoxTop plus the tab bar's height, and
// new boxes wait here until onResize places them.
constexpr Twips BoxTop = 360;
// The boxes end this far above the status bar, whatever height its font gives it.
constexpr Twips GapAboveStatusBar = 13;

// A box gets this look when there is no open document to copy. createEditingBoxes gives later
// boxes the current box's font and colours instead.
const FontSpec DesignFont{QString::fromLatin1(DefaultFontFamily), 13.2, false, false, false, false};
constexpr Color DesignFore = 0x0000FF00;
constexpr Color DesignBack = 0x00FFFFFF;

// These are the keys of the two text panels. Besides Java status, the Java panel also shows the
// match count, progress of the search in files, recovery problems and the count of session files
// that were not found.
const QString FormatPanel = QStringLiteral("formatPanel");
const QString JavaPanel = QStringLiteral("javaPanel");
} // namespace

// The table is a function-local static and is built once. Each value-initialized {} entry has a
// null name and becomes a separator. onToolbarButton walks this same table to find the command for
// a click.
std::span<const EditorWindow::ToolbarButton> EditorWindow::toolbarButtons() {
    static const ToolbarButton buttons[] = {
        {"newButton", "新規作成", "new", &EditorWindow::onNew},
        {"openButton", "ファイルを開く", "open", &EditorWindow::onOpen},
        {"saveButton", "上書き保存", "save", &EditorWindow::onSave},
        {},
        {"paletteButton", "ツールフォーム", "palette", &EditorWindow::onShowPalette},
        {"copyAllButton", "オールコピー", "copyAll", &EditorWindow::onCopyAll},
        {},
        {"printButton", "印刷", "print", &EditorWindow::onPrint},
    };
    return buttons;
}

// Members are initialized in the order they are declared, not the order written here. The menu
// item pointers and tabBar are declared before workspace, so their nullptr defaults run first. The
// assignments made inside workspace's initializer therefore survive. The parameter startup has
// been moved from, so later initializers read this->startup.
EditorWindow::EditorWindow(Toolkit& toolkit, Startup startup)
    : toolkit(toolkit), startup(std::move(startup)), window(toolkit.createWindow(WindowKind::Main)),
      // Menus, toolbar and tab bar come first, then the boxes, then the
      // status bar.
      workspace((createMenus(), createToolbar(), tabBar = &window->addTabBar(),
                 Workspace::BoxMaker{[this] { return createEditingBoxes(); },
                                     [this](EditingBoxes& boxes) { removeEditingBoxes(boxes); }})),
      statusBar(createStatusBar()), commonDialog(toolkit.createCommonDialog(*window)),
      fileDialogs(*commonDialog), tagCompletion(workspace),
      files(workspace, fileDialogs, toolkit.messageBox()), formats(workspace, toolkit.messageBox()),
      search(workspace), appearance(workspace, *commonDialog, toolkit.printer()),
      settings(settingsFilePath(this->startup.programFolder, this->startup.userConfigFolder)),
      paletteWindows(toolkit, palette, workspace, *window),
      searchDialogs(toolkit, search, workspace, *window), colouring(workspace), zoom(workspace),
      preview(workspace, files, toolkit.messageBox(), toolkit.programs()),
      editMenu(*editMenuItems, workspace),
      recentFilesMenu(*recentFilesItems, recentFiles, toolkit.messageBox(),
                      [this](const QString& path) { return openRecent(path); }),
      goToLineDialog(toolkit, workspace, *window), outputPane(*window),
      java({workspace, files, toolkit.messageBox(), toolkit.processes(), carried, outputPane}),
      recoveryKeeper(this->startup.recoveryFolder, window->addTimer()),
      documentRecovery(workspace, recoveryKeeper),
      recoveryAtStart(toolkit, *window, this->startup.recoveryFolder,
                      [this](const RecoveredDocument& recovered, const QString& file) {
                          openRecovered(recovered, file);
                      }),
      matchCounter(workspace, window->addTimer()), filesSearchDialog(toolkit, *window, fileDialogs),
      filesSearch({workspace, files, toolkit.messageBox(), outputPane, window->addTimer()}),
      tabs(*tabBar, workspace,
           {[this] { onResize(); },
            [this](Document& document) {
                // closeDocument acts on the current document, so the tab's document is made
                // current first.
                workspace.setCurrent(workspace.indexOf(document));
                onCloseDocument();
            },
            [this] { files.checkFileOnDisk(); }}) {
    // Its items are in the file menu since createMenus; the commands they
    // run exist only now.
    encodingMenu = std::make_unique<EncodingMenu>(*encodingItems, workspace, files, formats);
    window->setCaption(QString::fromLatin1(DesignCaption));
    // A settings file may place the window elsewhere while it loads.
    window->setGeometry(starterPlace(window->workArea()));
    // Connects the documents the workspace already holds at this point.
    workspace.forEachDocument([this](Document& document) { follow(document); });
    // The workspace is the connection's context. Every switch of the current document refreshes
    // both the caption and the format display.
    QObject::connect(&workspace, &Workspace::currentChanged, &workspace, [this] {
        showCaption();
        showFormat();
    });
    // Another program may have changed the file while the user was there.
    window->onActivate = [this] { files.checkFileOnDisk(); };
    window->onResize = [this] { onResize(); };
    window->onUnload = [this](int& cancel) { onUnload(cancel); };
    // Showing the pane takes height from the boxes, so the whole layout is worked out again.
    outputPane.onRevealed = [this] { onResize(); };
    java.onStatus = [this](const QString& text) { statusBar->setPanelText(JavaPanel, text); };
    // This runs in the body, after java and outputPane exist, so it can wrap the handlers already
    // on the output pane.
    wireFilesSearch();
    recoveryKeeper.onProblem = [this](const QString& message) {
        statusBar->setPanelText(JavaPanel, message);
    };
    // this->toolkit names the member. In the constructor body the parameter toolkit hides it, and
    // the lambda captures only this.
    search.onProblem = [this](const QString& message) {
        this->toolkit.messageBox().show(message, MessageBox::Buttons::Ok,
                                        MessageBox::Icon::Exclamation, QStringLiteral("検索"));
    };
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::follow(Document& document) {
    // Each connection uses the document as its context object, so Qt drops the connection when the
    // document is destroyed and the captured reference is not used after that.
    QObject::connect(&document, &Document::pathChanged, &document,
                     [this, &document](const QString& path) {
                         // An empty path is not added to the recent list and does not touch the
                         // caption.
                         if (path.isEmpty())
                             return;
                         recentFiles.add(path);
                         if (&document == &workspace.current())
                             showCaption();
                     });
    QObject::connect(&document, &Document::formatChanged, &document, [this, &document] {
        if (&document == &workspace.current())
            showFormat();
    });
    // Ctrl+N runs Find Next and is not passed to auto-indent. Every other key goes to auto-indent
    // together with this document's own box.
    QObject::connect(&document, &Document::keyTyped, &document, [this, &document](int& key) {
        if (key == keys::CtrlN)
            search.findNext();
        else
            autoIndent.keyTyped(key, document.box());
    });
    QObject::connect(&document, &Document::filesDropped, &document,
                     [this](const QStringList& files) { onFilesDropped(files); });
    // Only scrolling in the current document reaches the match counter.
    QObject::connect(&document, &Document::viewMoved, &document, [this, &document] {
        if (&document == &workspace.current())
            matchCounter.viewMoved();
    });
}

EditingBoxes EditorWindow::createEditingBoxes() {
    EditingBoxes boxes(createEditingBox(TextBoxKind::Editing),
                       createEditingBox(TextBoxKind::Wrapping));
    // One document in both boxes: switching the wrap mode copies nothing
    // and keeps the undo history.
    boxes.wrapped().shareDocumentWith(boxes.plain());
    // A document opened later looks as the others do, in the place they take.
    if (workspace.count() > 0) {
        // The first document has nothing to copy and keeps the design look from createEditingBox.
        // Later documents copy the current box's font, colours, zoom and geometry, so they appear
        // at its size and place.
        const TextBox& like = workspace.current().box();
        for (TextBox* box : boxes.both()) {
            box->setFont(like.font());
            box->setForeColor(like.foreColor());
            box->setBackColor(like.backColor());
            box->setZoom(like.zoom());
            box->setGeometry(like.geometry());
        }
    }
    return boxes;
}

void EditorWindow::removeEditingBoxes(EditingBoxes& boxes) {
    // Both boxes of the pair are removed, the plain one and the wrapped one.
    for (TextBox* box : boxes.both())
        window->removeTextBox(*box);
}

TextBox& EditorWindow::createEditingBox(TextBoxKind kind) {
    TextBox& box = window->addTextBox(kind);
    // Width and height stay zero until onResize sizes every box to the client area.
    box.setGeometry({0, BoxTop, 0, 0});
    box.setFont(DesignFont);
    box.setForeColor(DesignFore);
    box.setBackColor(DesignBack);
    box.setAccessibleName(kind == TextBoxKind::Wrapping ? QStringLiteral("本文（右端で折り返す）")
                                                        : QStringLiteral("本文"));
    return box;
}

void EditorWindow::createMenus() {
    MenuBar& bar = window->menuBar();
    // Adds an item with its click handler and returns its address, which the fields keep for check
    // marks. The shortcut is empty unless one is given.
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
        // Every menu made this way commits the composition when any of its items runs, including
        // the items in its submenus' owners' lists.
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
    // Only the recent-files and encoding submenus are created here. RecentFilesMenu and
    // EncodingMenu fill them once their features exist.
    recentFilesItems =
        &files.addSubmenu(QStringLiteral("recentFilesMenu"), QStringLiteral("最近使ったファイル"));
    encodingItems =
        &files.addSubmenu(QStringLiteral("formatMenu"), QStringLiteral("文字コード・改行コード"));
    files.addSeparator(QStringLiteral("documentsSeparator"));
    closeItem = item(
        files, "closeItem", "閉じる", [this] { onCloseDocument(); }, QStringLiteral("Ctrl+W"));
    nextDocumentItem = item(
        files, "nextDocumentItem", "次の文書", [this] { onNextDocument(); },
        QStringLiteral("Ctrl+Tab|Ctrl+PgDown"));
    previousDocumentItem = item(
        files, "previousDocumentItem", "前の文書", [this] { onPreviousDocument(); },
        QStringLiteral("Ctrl+Shift+Tab|Ctrl+PgUp"));
    files.addSeparator(QStringLiteral("exitSeparator"));
    exitItem = item(
        files, "exitItem", "終了", [this] { onExit(); }, QStringLiteral("Ctrl+E"));

    // This menu is added with addMenu rather than commandMenu, so its items do not commit the
    // composition. EditMenu fills it later, in the initializer list.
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
    findInFilesItem = item(
        tools, "findInFilesItem", "ファイルから検索", [this] { onFindInFiles(); },
        QStringLiteral("Ctrl+Shift+F"));
    tools.addSeparator(QStringLiteral("linesSeparator"));
    goToLineItem = item(
        tools, "goToLineItem", "行へ移動", [this] { onGoToLine(); }, QStringLiteral("Ctrl+G"));
    lineNumbersItem =
        item(tools, "lineNumbersItem", "行番号を表示", [this] { onLineNumbersToggled(); });
    colouringItem = item(tools, "colouringItem", "色分け表示", [this] { onColouringToggled(); });
    tools.addSeparator(QStringLiteral("writingSeparator"));
    autoIndentItem =
        item(tools, "autoIndentItem", "自動インデント", [this] { onAutoIndentToggled(); });
    foldingItem = item(tools, "foldingItem", "折りたたみを表示", [this] { onFoldingToggled(); });
    goToPartnerItem = item(
        tools, "goToPartnerItem", "対応する括弧へ移動", [this] { onGoToPartner(); },
        QStringLiteral("Ctrl+]"));
    Menu& zoomMenu = tools.addSubmenu(QStringLiteral("zoomMenu"), QStringLiteral("ズーム"));
    zoomInItem = item(
        zoomMenu, "zoomInItem", "拡大", [this] { zoom.zoomIn(); }, QStringLiteral("Ctrl++"));
    zoomOutItem = item(
        zoomMenu, "zoomOutItem", "縮小", [this] { zoom.zoomOut(); }, QStringLiteral("Ctrl+-"));
    zoomResetItem = item(
        zoomMenu, "zoomResetItem", "元の大きさ", [this] { zoom.reset(); },
        QStringLiteral("Ctrl+0"));

    // The Java and version menus are command menus too, so compiling or running first commits the
    // composition.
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
    for (const ToolbarButton& b : toolbarButtons()) {
        // A null name marks a separator entry of the table.
        if (b.name)
            toolbar->addButton(QString::fromLatin1(b.name), QString::fromUtf8(b.toolTip),
                               QString::fromLatin1(b.picture));
        else
            toolbar->addSeparator();
    }
    toolbar->onButtonClick = [this](const QString& name) { onToolbarButton(name); };
}

StatusBar* EditorWindow::createStatusBar() {
    StatusBar& bar = window->addStatusBar();
    // The panels appear on the bar in the order they are added here.
    bar.addPanel(PanelKind::Date, 1440, QStringLiteral("datePanel"));
    bar.addPanel(PanelKind::Time, 1440, QStringLiteral("timePanel"));
    bar.addPanel(PanelKind::Text, 1440, FormatPanel);
    // The last panel takes what room is left, and leaves the format its whole text.
    bar.addPanel(PanelKind::Text, 1440, JavaPanel);
    return &bar;
}

void EditorWindow::load() {
    // What the files lack stays as the window was created.
    collectSettings();
    settings.loadSettings();
    // First, so that the command-line document goes on top of the recent list.
    applyOptions();
    // The format panel stays empty until a document is in.
    statusBar->setPanelText(FormatPanel, QString());
    // Files named on the command line open first. The session is restored only when no file was
    // named.
    openFiles(startup.files);
    if (settings.values().options.restoreSession && startup.files.isEmpty())
        restoreSession();
    // These settings are applied after the documents are open, so the wrap mode and look reach the
    // boxes already present.
    applyStoredSettings();
    showModes();
    // Colouring runs last, over every document, once the options and the look are set.
    colouring.applyToAll();
}

bool EditorWindow::isShown() const { return window->isVisible(); }

void EditorWindow::whenClosed(std::function<void()> closed) {
    window->onClosed = std::move(closed);
}

void EditorWindow::holdNotices() { files.holdNotices(); }

void EditorWindow::showHeldNotices() { files.showHeldNotices(); }

void EditorWindow::applyOptions() {
    const EditorOptions& options = settings.values().options;
    colouring.setColouringOn(options.colouring);
    colouring.setLineNumbersOn(options.lineNumbers);
    colouring.setFoldingOn(options.folding);
    autoIndent.setOn(options.autoIndent);
    recentFiles.setPaths(options.recentFiles);
    outputPane.setHeight(options.outputHeight);
    files.setBackupPolicy(options.backup);
}

void EditorWindow::applyStoredSettings() {
    const EditorSettings& s = settings.values();
    carried = s.carried;
    // A place kept from a larger screen, or from one no longer there, would
    // open the window where nobody sees it.
    const Rect place = keptOn(window->workArea(), s.windowPlace);
    // The geometry is set only when the kept place differs from the present one.
    if (place != window->geometry())
        window->setGeometry(place);
    tagCompletion.setOn(s.tagCompletionOn);
    workspace.setWrapOn(s.wrapOn);
    appearance.setLook(s.look);
    palette.entries = s.palette;
}

void EditorWindow::collectSettings() {
    EditorSettings& s = settings.values();
    s.carried = carried;
    s.windowPlace = window->geometry();
    s.tagCompletionOn = tagCompletion.on();
    s.wrapOn = workspace.wrapOn();
    s.look = appearance.look();
    s.palette = palette.entries;
    EditorOptions& options = s.options;
    options.colouring = colouring.colouringOn();
    options.lineNumbers = colouring.lineNumbersOn();
    options.folding = colouring.foldingOn();
    options.autoIndent = autoIndent.on();
    options.recentFiles = recentFiles.paths();
    options.outputHeight = outputPane.height();
}

// The documents open at the last exit, each at its caret; a file gone since
// is passed over with a word in the status bar.
void EditorWindow::restoreSession() {
    const Session session = readSession(sessionFilePath());
    int gone = 0;
    int current = -1;
    for (size_t i = 0; i < session.documents.size(); ++i) {
        const SessionDocument& kept = session.documents[i];
        // A file that no longer exists and a file that fails to open are both counted in gone.
        if (!QFileInfo(kept.path).isFile() || !files.openCommandLine(kept.path)) {
            ++gone;
            continue;
        }
        // document() is read as the file just opened, which relies on openCommandLine making it
        // current.
        TextBox& box = document().box();
        // The caret is clamped into the text. For example, a kept caret of 500 in a 120-character
        // file lands at 120.
        box.setSelStart(std::clamp<Pos>(kept.caret, 0, box.length()));
        box.setFirstVisibleLine(kept.firstVisibleLine);
        // session.current indexes the saved list, so the matching document's workspace index is
        // looked up. If nothing matches, the last document opened stays current.
        if (int(i) == session.current)
            current = workspace.indexOf(document());
    }
    if (current >= 0)
        workspace.setCurrent(current);
    if (gone > 0)
        statusBar->setPanelText(
            JavaPanel,
            QStringLiteral("前回開いていたファイルのうち %1 個が見つかりません").arg(gone));
}

void EditorWindow::saveSession() const {
    Session session;
    for (int i = 0; i < workspace.count(); ++i) {
        const Document& document = workspace.at(i);
        // Documents without a file are skipped, so session.current counts only the saved ones. For
        // example, with documents untitled, a, and b (current), the list is a, b and current is 1.
        if (!document.hasPath())
            continue;
        if (&document == &workspace.current())
            session.current = int(session.documents.size());
        session.documents.push_back(
            {document.path(), document.box().selStart(), document.box().firstVisibleLine()});
    }
    writeSession(sessionFilePath(), session);
}

void EditorWindow::show() {
    window->show();
    window->activate();
    // Focus goes to the current document's box once the window is active.
    document().box().setFocus();
}

void EditorWindow::openFiles(const QStringList& paths) {
    for (const QString& path : paths)
        files.openCommandLine(path);
}

void EditorWindow::showCaption() {
    const Document& current = document();
    window->setCaption(current.hasPath() ? current.path() + QString::fromLatin1(CaptionSuffix)
                                         : QString::fromLatin1(DesignCaption));
}

void EditorWindow::showFormat() {
    // The panel stays empty until a document is in.
    statusBar->setPanelText(FormatPanel, document().untouched()
                                             ? QString()
                                             : messages::formatText(document().format()));
    encodingMenu->showFormat();
}

void EditorWindow::showModes() {
    tagCompletionItem->setChecked(tagCompletion.on());
    wrapItem->setChecked(workspace.wrapOn());
    lineNumbersItem->setChecked(colouring.lineNumbersOn());
    colouringItem->setChecked(colouring.colouringOn());
    foldingItem->setChecked(colouring.foldingOn());
    autoIndentItem->setChecked(autoIndent.on());
}

void EditorWindow::onResize() {
    const Twips w = window->scaleWidth();
    // The tabs, while shown, take their room above the boxes.
    const Twips tabsHeight = tabs.height();
    // The tab bar spans the client width at BoxTop. A negative scale width is passed as zero.
    tabBar->setGeometry({0, BoxTop, std::max<Twips>(w, 0), tabsHeight});
    const Twips top = BoxTop + tabsHeight;
    // h is the room left for the boxes, from their top down to GapAboveStatusBar above the status
    // bar.
    Twips h = window->scaleHeight() - top - statusBar->height() - GapAboveStatusBar;
    if (outputPane.shown()) {
        // The boxes keep at least a third of the room.
        const Twips pane = std::min(outputPane.height(), h * 2 / 3);
        h -= pane;
        // The pane sits right under the boxes, with its top at top + h.
        outputPane.place(top + std::max<Twips>(h, 0), std::max<Twips>(w, 0));
    }
    // Every box in the workspace is moved, not only the current document's.
    for (TextBox* box : workspace.allBoxes()) {
        Rect r = box->geometry();
        r.top = top;
        box->setGeometry(r);
        // When the window leaves no positive room, the width and height stay as they were and only
        // the top moves.
        if (w >= 0)
            box->setWidth(w);
        if (h >= 0)
            box->setHeight(h);
    }
}

void EditorWindow::commitComposition() { document().box().commitComposition(); }

void EditorWindow::onUnload(int& cancel) {
    // The save question is about the text the user has entered.
    commitComposition();
    // Setting cancel to 1 keeps the window open when the user declines to let the documents close.
    if (!files.confirmCloseAll()) {
        cancel = 1;
        return;
    }
    // What was not saved was let go: its recovery files go too.
    documentRecovery.closingAll();
    // Settings that could not be written are all listed in one warning.
    const std::vector<SettingsWriteFailure> unsaved = closeDown();
    if (!unsaved.empty())
        toolkit.messageBox().show(settingsNotSavedMessage(unsaved), MessageBox::Buttons::Ok,
                                  MessageBox::Icon::Exclamation, messages::warningTitle());
}

RecoveryOutcome EditorWindow::endWithoutQuestions() {
    // The copy holds the text the user has entered.
    commitComposition();
    RecoveryOutcome kept;
    bool anyModified = false;
    // Copies are written only when at least one document is modified. Otherwise the window closes
    // down at once and the default outcome is returned.
    for (int i = 0; i < workspace.count(); ++i)
        anyModified = anyModified || workspace.at(i).modified();
    // Nobody is there to be told of settings that could not be written.
    if (!anyModified) {
        closeDown();
        return kept;
    }
    kept.path = startup.recoveryFolder;
    // An empty recovery folder gives a one-entry problem list, so the outcome is Failed and
    // nothing is written.
    const QStringList problems = startup.recoveryFolder.isEmpty()
                                     ? QStringList{startup.recoveryFolder}
                                     : recoveryKeeper.writeUnwrittenNow();
    // On failure the window does not close down, and the first problem becomes the outcome's
    // message.
    if (!problems.isEmpty()) {
        kept.kind = RecoveryOutcome::Kind::Failed;
        kept.systemMessage = problems.first();
        return kept;
    }
    // closeDown runs only after writeUnwrittenNow reports no problems.
    kept.kind = RecoveryOutcome::Kind::Written;
    closeDown();
    return kept;
}

void EditorWindow::offerRecovery() { recoveryAtStart.offer(); }

// The text as it was, modified, in the file's format; the file it belongs
// to is its own again.
void EditorWindow::openRecovered(const RecoveredDocument& recovered, const QString& file) {
    Document& document = workspace.documentForFile();
    // Taken over first, so that the text going in is kept in that very file.
    documentRecovery.restored(document, file);
    // The text is set before the format and path. A recovered document with an empty path stays
    // without a file.
    document.box().setUtf8(recovered.utf8);
    document.setFormat(recovered.format);
    if (!recovered.path.isEmpty()) {
        document.setPath(recovered.path);
        document.noteFileStamp();
    }
}

std::vector<SettingsWriteFailure> EditorWindow::closeDown() {
    // The Java program, the search in files and every dialog and palette window are stopped before
    // the settings are collected.
    java.stop();
    paletteWindows.closeWindows();
    searchDialogs.close();
    filesSearch.stop();
    filesSearchDialog.close();
    goToLineDialog.close();
    collectSettings();
    const std::vector<SettingsWriteFailure> unsaved = settings.saveSettings();
    // The session is written only when the options ask for it. Settings failures are returned to
    // the caller, not shown here.
    if (settings.values().options.restoreSession)
        saveSession();
    return unsaved;
}

void EditorWindow::onToolbarButton(const QString& name) {
    // The toolbar is not a command menu, so it commits the composition itself.
    commitComposition();
    // Finds the clicked name in the same table that built the toolbar and calls that entry's
    // member function. A name with no entry does nothing.
    for (const ToolbarButton& b : toolbarButtons())
        if (b.name && name == QLatin1String(b.name)) {
            (this->*b.command)();
            return;
        }
}

void EditorWindow::onNew() {
    // Colouring is applied only when a new document was actually made.
    if (files.newDocument())
        colouring.apply(document());
}
void EditorWindow::onOpen() { files.openDocument(); }
void EditorWindow::onSaveAs() { files.saveAs(); }
void EditorWindow::onSave() {
    // Only a successful save puts the path on the recent list.
    if (files.save())
        recentFiles.add(document().path());
}
void EditorWindow::onPrint() { appearance.print(); }
void EditorWindow::onExit() { window->close(); }
void EditorWindow::onFont() { appearance.chooseFont(); }
void EditorWindow::onTextColour() {
    appearance.chooseTextColour();
    // Every document is recoloured after the colour changes.
    colouring.applyToAll();
}
void EditorWindow::onBackgroundColour() {
    appearance.chooseBackgroundColour();
    colouring.applyToAll();
}
void EditorWindow::onAddLineBreakTags() { addLineBreakTags(document().box()); }
void EditorWindow::onShowPalette() { paletteWindows.showPalette(); }
void EditorWindow::onClosePalette() { paletteWindows.closePalette(); }
void EditorWindow::onEditPalette() { paletteWindows.editPalette(); }
void EditorWindow::onFind() { searchDialogs.openFind(); }
void EditorWindow::onReplace() { searchDialogs.openReplace(); }

void EditorWindow::onFindInFiles() {
    const TextBox& box = document().box();
    // A selection becomes the search text only if it is at most MaxTakenSelection long and has no
    // line break. Otherwise the dialog opens empty.
    const QString selected =
        box.selLength() <= SearchDialog::MaxTakenSelection ? box.selText() : QString();
    const QString& path = document().path();
    // The folder is the current file's folder, or the process's current directory for a document
    // without a file.
    const QString folder = path.isEmpty() ? QDir::currentPath() : QFileInfo(path).absolutePath();
    filesSearchDialog.open(selected.contains(u'\n') ? QString() : selected,
                           QDir::toNativeSeparators(folder));
}

void EditorWindow::wireFilesSearch() {
    searchDialogs.onSearchChanged = [this](const QString& text, SearchOptions options) {
        matchCounter.update(text, options);
    };
    matchCounter.onStatus = [this](const QString& text) {
        statusBar->setPanelText(JavaPanel, text);
    };
    filesSearchDialog.onSearch = [this](const FilesQuery& q) { filesSearch.search(q); };
    filesSearchDialog.onReplace = [this](const FilesQuery& q) { filesSearch.replace(q); };
    filesSearch.onStatus = [this](const QString& text) {
        statusBar->setPanelText(JavaPanel, text);
    };
    // The pane's earlier handler is moved into the new one. A picked line goes to the search in
    // files first, and reaches the earlier handler only when the search in files does not open it.
    auto javaPick = std::move(outputPane.onLinePicked);
    outputPane.onLinePicked = [this, javaPick](int index) {
        if (!filesSearch.openLine(outputPane.line(index)) && javaPick)
            javaPick(index);
    };
    auto javaStop = std::move(outputPane.onStop);
    // Stop stops the search in files while it runs. Otherwise it calls the earlier stop handler,
    // if there was one.
    outputPane.onStop = [this, javaStop] {
        if (filesSearch.running())
            filesSearch.stop();
        else if (javaStop)
            javaStop();
    };
}

void EditorWindow::onPreview() { preview.show(); }
void EditorWindow::onGoToLine() { goToLineDialog.open(); }

void EditorWindow::onLineNumbersToggled() {
    // The new state is the opposite of the check mark. The mark is then read back from the
    // feature, so it shows the state the feature took.
    colouring.setLineNumbersOn(!lineNumbersItem->checked());
    lineNumbersItem->setChecked(colouring.lineNumbersOn());
    colouring.applyToAll();
}

void EditorWindow::onColouringToggled() {
    colouring.setColouringOn(!colouringItem->checked());
    colouringItem->setChecked(colouring.colouringOn());
    colouring.applyToAll();
}

void EditorWindow::onFoldingToggled() {
    colouring.setFoldingOn(!foldingItem->checked());
    foldingItem->setChecked(colouring.foldingOn());
    colouring.applyToAll();
}

void EditorWindow::onAutoIndentToggled() {
    autoIndent.setOn(!autoIndentItem->checked());
    autoIndentItem->setChecked(autoIndent.on());
}

void EditorWindow::onGoToPartner() { goToPartner(document().box()); }

void EditorWindow::onChooseCompiler() { chooseJavaCompiler(fileDialogs, carried); }
void EditorWindow::onCompile() { java.compile(); }
void EditorWindow::onRun() { java.run(); }
void EditorWindow::onStopProgram() { java.stop(); }

void EditorWindow::onCloseDocument() {
    files.closeDocument();
    // Focus goes to whichever document is current after the close.
    document().box().setFocus();
}

// A document the user goes to may have changed on disk meanwhile, as when
// the window becomes active again.
void EditorWindow::onNextDocument() {
    // Wraps around: with three documents, index 2 goes to 0.
    workspace.setCurrent((workspace.indexOf(document()) + 1) % workspace.count());
    files.checkFileOnDisk();
}

void EditorWindow::onPreviousDocument() {
    const int n = workspace.count();
    // Adding n before the modulo keeps the result non-negative: with three documents, index 0 goes
    // to 2.
    workspace.setCurrent((workspace.indexOf(document()) + n - 1) % n);
    files.checkFileOnDisk();
}

// The result tells the recent-files menu whether the file could be opened.
bool EditorWindow::openRecent(const QString& path) { return files.openPath(path); }

void EditorWindow::onAbout() {
    // showAbout may be empty, and then About does nothing.
    if (startup.showAbout)
        startup.showAbout();
}

void EditorWindow::onTagCompletionToggled() {
    tagCompletion.setOn(!tagCompletionItem->checked());
    tagCompletionItem->setChecked(tagCompletion.on());
}

void EditorWindow::onWrapToggled() {
    workspace.switchWrapOn(!wrapItem->checked());
    // As with the other toggles, the mark is read back from the workspace after the switch.
    wrapItem->setChecked(workspace.wrapOn());
}

void EditorWindow::onCopyAll() {
    Clipboard& clip = toolkit.clipboard();
    // The whole text is copied, whatever the selection, after the clipboard is cleared.
    clip.clear();
    clip.setText(document().box().text());
}

void EditorWindow::onFilesDropped(const QStringList& dropped) { files.openDropped(dropped); }

} // namespace rilo
