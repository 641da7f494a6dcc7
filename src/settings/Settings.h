#pragma once

#include "appearance/Appearance.h"
#include "palette/PaletteStore.h"
#include "platform/FileDialogs.h"
#include "platform/Types.h"
#include "settings/EditorOptions.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace rilo {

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
    bool operator==(const CarriedSettings&) const = default;
};

// Everything the editor keeps between runs. st.dat holds all but the
// options, in its own layout and in this order; the options file beside it
// holds the options.
struct EditorSettings {
    CarriedSettings carried;
    // The editor window's outer place and size, in twips.
    Rect windowPlace;
    bool tagCompletionOn = false;
    bool wrapOn = false;
    TextLook look;
    std::array<PaletteSlot, PaletteStore::SlotCount> palette;
    EditorOptions options;
    bool operator==(const EditorSettings&) const = default;
};

// Reads st.dat's items from the file's text into the values they stand for.
// An item that is missing or does not read as its kind leaves its value as
// it was.
void readSettingsItems(const QString& text, EditorSettings& values);
// st.dat's bytes for the values.
QByteArray settingsItemsBytes(const EditorSettings& values);

// Asks for the Java compiler and keeps its folder; Cancel, or a name too
// short to be the compiler in a folder, changes nothing.
void chooseJavaCompiler(FileDialogs& dialogs, CarriedSettings& carried);

} // namespace rilo
