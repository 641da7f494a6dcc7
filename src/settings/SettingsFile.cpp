#include "settings/SettingsFile.h"

#include "platform/AtomicFile.h"
#include "settings/SettingsFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rilo {

namespace {
// Far more than 67 lines of any sensible length; bounds what a stray huge
// file costs at start.
constexpr qint64 MaxSettingsBytes = 16 * 1024 * 1024;

const QString FileName = QStringLiteral("st.dat");
} // namespace

QString settingsFolder(const QString& programFolder, const QString& userConfigFolder) {
    const QString portable = programFolder + QStringLiteral("/rilo");
    if (!programFolder.isEmpty() && QFileInfo(portable).isDir())
        return portable;
    return userConfigFolder;
}

QString settingsFilePath(const QString& programFolder, const QString& userConfigFolder) {
    const QString folder = settingsFolder(programFolder, userConfigFolder);
    // No folder known: no file, rather than one at the root of the file system.
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + FileName;
}

QString readSettingsText(const QString& path) {
    // Only a regular file: a folder or a pipe by that name holds no settings.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(MaxSettingsBytes);
    if (!file.atEnd()) {
        const qsizetype lastBreak = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        bytes.truncate(std::max<qsizetype>(lastBreak, 0));
    }
    return decodeSettings(bytes);
}

bool writeSettingsFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // A write that fails leaves the old file, so a full disk never costs the
    // user the palette.
    AtomicFile file(path);
    return file.open() && file.write(bytes) && file.commit();
}

} // namespace rilo
