#pragma once

#include "palette/PaletteStore.h"
#include "platform/FileDialogs.h"
#include "platform/Window.h"
#include "workspace/Workspace.h"

#include <QString>

namespace rilo {

class SettingsReader;
class SettingsWriter;

// A path the settings file carries with a flag before it: the path is in the
// file only while the flag is not 0. The flag is kept as read, whatever its
// value.
struct FlaggedPath {
    quint8 flag = 0;
    QString path;
    bool isSet() const { return flag != 0; }
    bool operator==(const FlaggedPath&) const = default;
};

// What the settings file carries for no window of its own: read, kept and
// written back as they were.
struct CarriedSettings {
    // The folder of the Java compiler the user chose.
    FlaggedPath javaCompilerFolder;
    FlaggedPath carriedPath;
    qint16 reserved1 = 0;
    qint16 reserved2 = 0;
};

// The editor's things that the settings file keeps.
struct SettingsTargets {
    Window& window;        // its place and size
    Workspace& workspace;  // font and colours, and the wrap mode
    PaletteStore& palette; // the twelve slots
    CarriedSettings& carried;
    bool& tagCompletionOn;
};

// The settings file, read while the editor window loads and written when it
// closes. An item that is missing or does not read as its kind leaves the
// value it stands for as the editor window was created with it.
class Settings {
public:
    Settings(SettingsTargets targets, QString filePath)
        : t_(targets), filePath_(std::move(filePath)) {}

    void loadSettings();
    void saveSettings();

    // Where the file is read from and written to.
    const QString& filePath() const { return filePath_; }

private:
    void readCarriedValues(SettingsReader& in);
    void readWindowGeometry(SettingsReader& in);
    void readModes(SettingsReader& in);
    void readFont(SettingsReader& in);
    void readPalette(SettingsReader& in);

    void writeCarriedValues(SettingsWriter& out) const;
    void writeWindowGeometry(SettingsWriter& out) const;
    void writeModes(SettingsWriter& out) const;
    void writeFont(SettingsWriter& out) const;
    void writePalette(SettingsWriter& out) const;

    SettingsTargets t_;
    QString filePath_;
};

// Asks for the Java compiler and keeps its folder; Cancel, or a name too
// short to be the compiler in a folder, changes nothing.
void chooseJavaCompiler(FileDialogs& dialogs, CarriedSettings& carried);

} // namespace rilo
