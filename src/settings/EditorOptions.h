#pragma once

#include "document/Backups.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rilo {

// The options kept beside the settings file, in a file of their own, so that
// st.dat keeps its layout: an old st.dat alone starts with these defaults.
struct EditorOptions {
    bool colouring = true;
    bool lineNumbers = false;
    bool autoIndent = true;
    // The fold margin, and folding by it.
    bool folding = false;
    // Newest first.
    QStringList recentFiles;
    // The output pane's height, in twips.
    int outputHeight = 2400;
    // Reopens at start the documents open at the last exit.
    bool restoreSession = false;
    // Where a save keeps the version it replaces.
    BackupPolicy backup;
    bool operator==(const EditorOptions&) const = default;
};

// The options file in the folder of the settings file at settingsFilePath;
// empty when that path is.
QString optionsFilePath(const QString& settingsFilePath);

// The options in the INI file at path; a missing file, or a value that does
// not read as its kind, gives the default.
EditorOptions readEditorOptions(const QString& path);
// The file's bytes for the options, as QSettings lays out an INI file.
QByteArray editorOptionsBytes(const EditorOptions& options);
// False when the file could not be written.
bool writeEditorOptions(const QString& path, const EditorOptions& options);

} // namespace rilo
