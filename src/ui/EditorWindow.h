#pragma once

#include "appearance/Appearance.h"
#include "appearance/SyntaxColouring.h"
#include "appearance/TextZoom.h"
#include "files/BrowserPreview.h"
#include "files/DocumentRecovery.h"
#include "files/FileCommands.h"
#include "files/FormatCommands.h"
#include "files/RecentFiles.h"
#include "files/RecoveryCopies.h"
#include "files/RecoveryKeeper.h"
#include "java/JavaCommands.h"
#include "palette/PaletteStore.h"
#include "platform/Toolkit.h"
#include "search/MatchCounter.h"
#include "search/Search.h"
#include "settings/SettingsStore.h"
#include "typing/AutoIndent.h"
#include "typing/TagCompletion.h"
#include "ui/DocumentTabs.h"
#include "ui/EditMenu.h"
#include "ui/EncodingMenu.h"
#include "ui/FilesSearchCommands.h"
#include "ui/FilesSearchDialog.h"
#include "ui/GoToLineDialog.h"
#include "ui/OutputPane.h"
#include "ui/PaletteWindows.h"
#include "ui/RecentFilesMenu.h"
#include "ui/RecoveryAtStart.h"
#include "ui/SearchDialogs.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <span>

namespace rilo {

// What the application hands the editor window when it creates it.
struct Startup {
    // The files named on the command line, or handed over by later starts
    // before the window was up, as absolute paths: loading opens them.
    QStringList files;
    // The folder that holds the program, and the user's own configuration folder.
    QString programFolder;
    QString userConfigFolder;
    // Shows the about box, which outlives the editor window.
    std::function<void()> showAbout;
    // Where copies of edited documents go when the program must end without
    // asking; empty for none.
    QString recoveryFolder;
};

// The editor window: its controls, and the features it wires them to. Its
// handlers only dispatch; each command is one operation of a feature, on the
// current document of the workspace.
class EditorWindow {
public:
    static constexpr const char* DesignCaption = "Rilo HTML";
    static constexpr const char* CaptionSuffix = " - Rilo Java";

    EditorWindow(Toolkit& toolkit, Startup startup);
    ~EditorWindow();

    // Loading, before the window is first shown: the command-line document,
    // the status panel, the settings.
    void load();
    // Shows the window, also from behind others or minimised, and makes it
    // the active one.
    void show();
    // Whether the window is on the screen; what runs once it has closed.
    bool isShown() const;
    void whenClosed(std::function<void()> closed);
    // Notices raised while loading wait until the start is over (the splash
    // window gone), then show.
    void holdNotices();
    void showHeldNotices();

    // The open documents: the model the window shows.
    Workspace& documents() { return workspace; }
    const Workspace& documents() const { return workspace; }

    // Opens files named on a command line, this start's or a later one's,
    // each as the command line does, in documents of their own (a name not
    // yet taken names a new document); the last is shown.
    void openFiles(const QStringList& paths);

    // Asked to end with nobody to answer (a signal from the system): the
    // edits of each document not yet in its recovery file are written there
    // now. Unless one failed, the window then closes down as at Exit, without
    // the save question, and the recovery files stay for the next start.
    RecoveryOutcome endWithoutQuestions();
    // Offers the recovery files left by editors that are no longer running,
    // if any: 復元 opens each as a modified document of its own.
    void offerRecovery();

private:
    Toolkit& toolkit;
    const Startup startup;

    // Controls.
    std::unique_ptr<Window> window;
    MenuItem *newItem = nullptr, *openItem = nullptr, *saveAsItem = nullptr, *saveItem = nullptr,
             *printItem = nullptr, *exitItem = nullptr, *fontItem = nullptr,
             *textColourItem = nullptr, *backgroundColourItem = nullptr,
             *tagCompletionItem = nullptr, *wrapItem = nullptr, *lineBreakTagsItem = nullptr,
             *showPaletteItem = nullptr, *closePaletteItem = nullptr, *editPaletteItem = nullptr,
             *copyAllItem = nullptr, *findItem = nullptr, *replaceItem = nullptr,
             *aboutItem = nullptr, *previewItem = nullptr, *goToLineItem = nullptr,
             *lineNumbersItem = nullptr, *colouringItem = nullptr, *chooseCompilerItem = nullptr,
             *compileItem = nullptr, *runItem = nullptr, *stopItem = nullptr, *closeItem = nullptr,
             *nextDocumentItem = nullptr, *previousDocumentItem = nullptr,
             *autoIndentItem = nullptr, *goToPartnerItem = nullptr, *zoomInItem = nullptr,
             *zoomOutItem = nullptr, *zoomResetItem = nullptr, *foldingItem = nullptr,
             *findInFilesItem = nullptr;
    // Filled by the features that own their items.
    Menu *editMenuItems = nullptr, *recentFilesItems = nullptr, *encodingItems = nullptr;
    // Built once the features it calls exist.
    std::unique_ptr<EncodingMenu> encodingMenu;
    Toolbar* toolbar = nullptr;
    TabBar* tabBar = nullptr;
    // The open documents, each with its two editing boxes.
    Workspace workspace;
    StatusBar* statusBar = nullptr;
    std::unique_ptr<CommonDialog> commonDialog;
    FileDialogs fileDialogs;

    // What the window works on.
    PaletteStore palette;
    CarriedSettings carried;
    TagCompletion tagCompletion;

    // The features.
    FileCommands files;
    FormatCommands formats;
    Search search;
    Appearance appearance;
    SettingsStore settings;
    PaletteWindows paletteWindows;
    SearchDialogs searchDialogs;
    SyntaxColouring colouring;
    AutoIndent autoIndent;
    TextZoom zoom;
    RecentFiles recentFiles;
    BrowserPreview preview;
    EditMenu editMenu;
    RecentFilesMenu recentFilesMenu;
    GoToLineDialog goToLineDialog;
    OutputPane outputPane;
    JavaCommands java;
    // Each modified document's recovery file, kept while the user types.
    RecoveryKeeper recoveryKeeper;
    DocumentRecovery documentRecovery;
    // The recovery files of editors that ended without saving, offered at start.
    RecoveryAtStart recoveryAtStart;
    MatchCounter matchCounter;
    FilesSearchDialog filesSearchDialog;
    FilesSearchCommands filesSearch;
    DocumentTabs tabs;

    // The document the user works on.
    Document& document() const { return workspace.current(); }

    void openRecovered(const RecoveredDocument& recovered, const QString& file);

    // Window events.
    void onResize();
    void onUnload(int& cancel);
    void onToolbarButton(const QString& name);

    // Menu commands.
    void onNew();
    void onOpen();
    void onSaveAs();
    void onSave();
    void onPrint();
    void onExit();
    void onFont();
    void onTextColour();
    void onBackgroundColour();
    void onTagCompletionToggled();
    void onWrapToggled();
    void onAddLineBreakTags();
    void onShowPalette();
    void onClosePalette();
    void onEditPalette();
    void onCopyAll();
    void onFind();
    void onReplace();
    void onFindInFiles();
    void onAbout();
    void onPreview();
    void onGoToLine();
    void onLineNumbersToggled();
    void onColouringToggled();
    void onAutoIndentToggled();
    void onFoldingToggled();
    void onGoToPartner();
    void onChooseCompiler();
    void onCompile();
    void onRun();
    void onStopProgram();
    void onCloseDocument();
    void onNextDocument();
    void onPreviousDocument();
    // A recent file; false when it could not be read.
    bool openRecent(const QString& path);

    // Editing box events.
    void onFilesDropped(const QStringList& files);

    // The caption: the current document's path followed by the program's
    // suffix, or the program's name for a document without a file.
    void showCaption();
    // Shows the current document's format in the status bar and the
    // encoding menu.
    void showFormat();
    // Shows the check marks of the modes.
    void showModes();

    // The toolbar's buttons, each with the command it runs: one table builds
    // the buttons and dispatches their clicks.
    struct ToolbarButton {
        const char* name; // none for a separator
        const char* toolTip;
        const char* picture;
        void (EditorWindow::*command)();
    };
    static std::span<const ToolbarButton> toolbarButtons();
    // Commits the text an input method is composing in the active box,
    // before a command reads or replaces the document.
    void commitComposition();
    // The settings the window's features take at start and give back at
    // close: the options before any document opens, the rest after.
    void applyOptions();
    void applyStoredSettings();
    void collectSettings();
    // The documents open at exit, reopened at the next start when the
    // options file asks for it.
    void restoreSession();
    void saveSession() const;
    // What closing does once the document may go: the program stopped, the
    // other windows closed, settings and options written. Gives the files
    // of the settings that could not be written.
    std::vector<SettingsWriteFailure> closeDown();
    // The two boxes of a document, in the look of those there already.
    EditingBoxes createEditingBoxes();
    void removeEditingBoxes(EditingBoxes& boxes);
    TextBox& createEditingBox(TextBoxKind kind);
    // What the window hears of every document.
    void follow(Document& document);
    void createMenus();
    // The output pane's lines and stop button serve the search in files while
    // it runs or lists, the Java commands otherwise.
    void wireFilesSearch();
    void createToolbar();
    StatusBar* createStatusBar();
};

} // namespace rilo
