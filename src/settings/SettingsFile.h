#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace rilo {

// The folder of what an installation ships beside the program, among it the
// starter palette: ../share/rilo-html from the program's folder, so that a
// prefix staged anywhere (a DESTDIR) is found as well as /usr or /usr/local.
// Empty when there is no such folder, as when the program runs from its build
// folder.
QString installedDataFolder(const QString& programFolder);

// Where st.dat lives. An installed program keeps it in the user's own
// configuration folder. Otherwise it is in the folder "rilo" beside the
// program when that folder exists (a portable copy, or the build folder), and
// in the user's configuration folder when it does not. Empty when no folder is
// known.
QString settingsFolder(const QString& programFolder, const QString& userConfigFolder);
QString settingsFilePath(const QString& programFolder, const QString& userConfigFolder);

// On an installed program's first run, copies the installed starter palette
// to where the settings file belongs, so that the editor starts with its tag
// buttons filled in; from then on the copy is the user's own file, read and
// written as any settings file. Anything already at that path (a file, even an
// empty one, a link, a folder) is left as it is, and a copy that cannot be
// written whole leaves nothing behind. True when the copy was made.
bool copyStarterSettings(const QString& programFolder, const QString& userConfigFolder);

// The file's decoded text; empty when there is no readable file. Only the
// head of an oversized file is read, cut at a line end.
QString readSettingsText(const QString& path);

// Replaces the file safely: the old file stays whole unless the new one was
// written completely. Creates the folder when it is missing. Gives why the
// file could not be written, in the user's language; nothing when it was.
std::optional<QString> replaceSettingsFile(const QString& path, const QByteArray& bytes);
// The same; false when the file could not be written.
bool writeSettingsFile(const QString& path, const QByteArray& bytes);

} // namespace rilo
