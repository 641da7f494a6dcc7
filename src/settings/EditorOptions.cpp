#include "settings/EditorOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace rilo {

namespace {

const QString ColouringKey = QStringLiteral("view/colouring");
const QString LineNumbersKey = QStringLiteral("view/lineNumbers");
const QString OutputHeightKey = QStringLiteral("output/height");
const QString RecentGroup = QStringLiteral("recentFiles");
const QString PathKey = QStringLiteral("path");

// Only "true" and "false" are read; anything else keeps the default.
bool readFlag(const QSettings& ini, const QString& key, bool fallback) {
    const QString v = ini.value(key).toString().trimmed().toLower();
    if (v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("false"))
        return false;
    return fallback;
}

} // namespace

QString optionsFilePath(const QString& settingsFilePath) {
    if (settingsFilePath.isEmpty())
        return {};
    return QFileInfo(settingsFilePath).dir().filePath(QStringLiteral("options.ini"));
}

EditorOptions readEditorOptions(const QString& path) {
    EditorOptions options;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return options;
    QSettings ini(path, QSettings::IniFormat);
    options.colouring = readFlag(ini, ColouringKey, options.colouring);
    options.lineNumbers = readFlag(ini, LineNumbersKey, options.lineNumbers);
    bool ok = false;
    const int height = ini.value(OutputHeightKey).toString().toInt(&ok);
    if (ok && height > 0 && height <= 100000)
        options.outputHeight = height;
    const int n = ini.beginReadArray(RecentGroup);
    for (int i = 0; i < n; ++i) {
        ini.setArrayIndex(i);
        const QString file = ini.value(PathKey).toString();
        if (!file.isEmpty())
            options.recentFiles << file;
    }
    ini.endArray();
    return options;
}

bool writeEditorOptions(const QString& path, const EditorOptions& options) {
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).path());
    QSettings ini(path, QSettings::IniFormat);
    ini.clear();
    ini.setValue(ColouringKey, options.colouring ? "true" : "false");
    ini.setValue(LineNumbersKey, options.lineNumbers ? "true" : "false");
    ini.setValue(OutputHeightKey, options.outputHeight);
    ini.beginWriteArray(RecentGroup, int(options.recentFiles.size()));
    for (int i = 0; i < options.recentFiles.size(); ++i) {
        ini.setArrayIndex(i);
        ini.setValue(PathKey, options.recentFiles.at(i));
    }
    ini.endArray();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace rilo
