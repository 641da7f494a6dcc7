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

QString installedDataFolder(const QString& programFolder) {
    if (programFolder.isEmpty())
        return {};
    const QString data = QDir::cleanPath(programFolder + QStringLiteral("/../share/rilo-html"));
    return QFileInfo(data).isDir() ? data : QString();
}

QString settingsFolder(const QString& programFolder, const QString& userConfigFolder) {
    // A system-wide bin folder is shared by every user and seldom writable:
    // no "rilo" folder there may take the settings away from the user's own.
    if (!installedDataFolder(programFolder).isEmpty())
        return userConfigFolder;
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

std::optional<QString> replaceSettingsFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty())
        return QStringLiteral("ファイル名がありません。");
    // A folder that cannot be made shows as the system's reason at the open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A write that fails leaves the old file, so a full disk never costs the
    // user the palette.
    AtomicFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return std::nullopt;
    QString reason = file.errorText();
    if (!file.keptCopy().isEmpty())
        reason += QStringLiteral("\n元の内容は次の場所に残してあります: %1").arg(file.keptCopy());
    return reason;
}

bool writeSettingsFile(const QString& path, const QByteArray& bytes) {
    return !replaceSettingsFile(path, bytes);
}

bool copyStarterSettings(const QString& programFolder, const QString& userConfigFolder) {
    const QString data = installedDataFolder(programFolder);
    const QString target = settingsFilePath(programFolder, userConfigFolder);
    if (data.isEmpty() || target.isEmpty())
        return false;
    const QString starter = data + QLatin1Char('/') + FileName;
    if (!QFileInfo(starter).isFile())
        return false;
    QFile in(starter);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.read(MaxSettingsBytes);
    if (!in.atEnd() || !QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;

    // NewOnly creates the file or fails: a file that appeared since the
    // program started, or a link by that name, is never written through.
    // Unbuffered, so that a full disk shows at the write that meets it.
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    const bool written = out.write(bytes) == bytes.size();
    out.close();
    // Half a palette would pass for the user's own file on every later run.
    if (!written || out.error() != QFileDevice::NoError) {
        out.remove();
        return false;
    }
    return true;
}

} // namespace rilo
