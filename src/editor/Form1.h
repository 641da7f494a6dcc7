#pragma once

#include "editor/EditorState.h"
#include "platform/Toolkit.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace rilo {

class FileCommands;
class Settings;
class Palette;
class Search;
class Appearance;

// What the application hands the editor window when it creates it.
struct Startup {
    // The command line's argument text: one path in double quotes, or empty.
    QString commandLine;
    // The folder that holds the program, and the user's own configuration folder.
    QString programFolder;
    QString userConfigFolder;
    // Shows the about box, which outlives the editor window.
    std::function<void()> showAbout;
};

// The editor window: its controls, its handlers and the document state.
// Handlers only dispatch; each command is one operation of the window or of
// the subsystem that owns it.
class Form1 {
public:
    static constexpr const char* DesignCaption = "Rilo HTML";
    static constexpr const char* CaptionSuffix = " - Rilo Java";

    Form1(Toolkit& toolkit, Startup startup);
    ~Form1();

    // Loading, before the window is first shown: the command-line document,
    // the status panel, the settings.
    void Form_Load();
    void show();

    Toolkit& toolkit;
    const Startup startup;
    EditorState st;

    // Controls.
    std::unique_ptr<Window> window;
    std::array<TextBox*, 2> Text1{};
    Toolbar* Toolbar1 = nullptr;
    StatusBar* StatusBar1 = nullptr;
    std::unique_ptr<CommonDialog> CommonDialog1;
    MenuItem *fnew = nullptr, *IDLOAD = nullptr, *IDSAVE = nullptr, *ffsave = nullptr,
             *fprin = nullptr, *exit = nullptr, *ffont = nullptr, *fcor = nullptr, *fcolo = nullptr,
             *tab_kin = nullptr, *utan = nullptr, *fsize = nullptr, *thyo = nullptr,
             *tsaku = nullptr, *tcha = nullptr, *allcop = nullptr, *kenns = nullptr,
             *chikan = nullptr, *ver = nullptr;

    // Subsystems that work on this window.
    std::unique_ptr<FileCommands> files;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Palette> palette;
    std::unique_ptr<Search> search;
    std::unique_ptr<Appearance> appearance;

    // The active editing box, Text1(actbox).
    TextBox& activeBox() const { return *Text1[st.actbox]; }
    // Sets the caption to a file's path followed by the program's suffix.
    void setFileCaption(const QString& path);

    // Window events.
    void Form_Resize();
    void Form_Unload(int& cancel);
    void Toolbar1_ButtonClick(int index);

    // Menu handlers.
    void fnew_Click();
    void IDLOAD_Click();
    void IDSAVE_Click();
    void ffsave_Click();
    void fprin_Click();
    void exit_Click();
    void ffont_Click();
    void fcor_Click();
    void fcolo_Click();
    void tab_kin_Click();
    void utan_Click();
    void fsize_Click();
    void thyo_Click();
    void tsaku_Click();
    void tcha_Click();
    void allcop_Click();
    void kenns_Click();
    void chikan_Click();
    void ver_Click();

    // Editing box events; index is the box that raised them.
    void Text1_Change(int index);
    void Text1_KeyPress(int index, int& keyAscii);
    void Text1_OLEDragDrop(int index, const QStringList& files);

    // The start-up box selection, run once actbox is known.
    void selectStartupBox();
    // Gives Text1(actbox) the text of box `from`, as the wrap toggle carries it.
    void carryTextFrom(int from);

    // Public operations for the secondary windows.
    void inser(int oin);
    void btin(const QString& btxs, const QString& btxe, const QString& btb, Pos btp, int oin);
    void chaq(int oin);
    void tann(const QString& mir, qint16 che);
    void chika(const QString& chi, const QString& kae, qint16 che);
    void alchi(const QString& chi, const QString& kae, qint16 che);
    void sagasi();
    void backr();

private:
    void createControls();
    void createMenus();
    void createToolbar();
    void createStatusBar();
    void allCopy();
};

} // namespace rilo
