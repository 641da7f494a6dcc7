#pragma once

#include <QByteArray>
#include <QString>

namespace rilo {

// Where st.dat lives: in the folder "rilo" beside the program when that
// folder exists (a portable installation), otherwise in the user's own
// configuration folder. Empty when neither is known.
QString settingsFolder(const QString& programFolder, const QString& userConfigFolder);
QString settingsFilePath(const QString& programFolder, const QString& userConfigFolder);

// The file's decoded text; empty when there is no readable file. Only the
// head of an oversized file is read, cut at a line end.
QString readSettingsText(const QString& path);

// Replaces the file safely: the old file stays whole unless the new one was
// written completely. Creates the folder when it is missing. False when the
// file could not be written.
bool writeSettingsFile(const QString& path, const QByteArray& bytes);

} // namespace rilo
