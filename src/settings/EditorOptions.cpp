#include "settings/EditorOptions.h"

#include "settings/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace rilo {

namespace {

const QString ColouringKey = QStringLiteral("view/colouring");
const QString LineNumbersKey = QStringLiteral("view/lineNumbers");
const QString FoldingKey = QStringLiteral("view/folding");
const QString AutoIndentKey = QStringLiteral("editing/autoIndent");
const QString OutputHeightKey = QStringLiteral("output/height");
const QString RecentGroup = QStringLiteral("recentFiles");
const QString PathKey = QStringLiteral("path");
const QString RestoreSessionKey = QStringLiteral("session/restore");
const QString BackupPlaceKey = QStringLiteral("backup/place");
const QString BackupFolderKey = QStringLiteral("backup/folder");
const QString BackupsKeptKey = QStringLiteral("backup/kept");

struct PlaceName {
    BackupPlace place;
    QByteArray name;
};
const PlaceName PlaceNames[] = {
    {BackupPlace::None, "none"}, {BackupPlace::Beside, "beside"}, {BackupPlace::Folder, "folder"}};

QByteArray placeName(BackupPlace place) {
    for (const PlaceName& p : PlaceNames)
        if (p.place == place)
            return p.name;
    return "none";
}

BackupPolicy readBackupPolicy(const QSettings& ini) {
    BackupPolicy policy;
    const QByteArray place = ini.value(BackupPlaceKey).toString().trimmed().toLower().toLatin1();
    for (const PlaceName& p : PlaceNames)
        if (p.name == place)
            policy.place = p.place;
    policy.folder = ini.value(BackupFolderKey).toString();
    // A backup folder with no folder named keeps nothing rather than guess.
    if (policy.place == BackupPlace::Folder && !QDir::isAbsolutePath(policy.folder))
        policy.place = BackupPlace::None;
    bool ok = false;
    const int kept = ini.value(BackupsKeptKey).toString().toInt(&ok);
    if (ok && kept >= 1 && kept <= BackupPolicy::MostKept)
        policy.kept = kept;
    return policy;
}

// Only "true" and "false" are read; anything else keeps the default.
bool readFlag(const QSettings& ini, const QString& key, bool fallback) {
    const QString v = ini.value(key).toString().trimmed().toLower();
    if (v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("false"))
        return false;
    return fallback;
}

bool isHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A string value in the INI syntax that QSettings reads: quoted, so that a
// comma, a semicolon, an equals sign or an outer space is the text's own;
// a leading @ doubled, so that it names no stored type. A control character
// is a hex escape, whose reader goes on while hex digits follow: such a
// digit is escaped too.
QByteArray iniString(const QString& text) {
    QString quoted = QStringLiteral("\"");
    if (text.startsWith(u'@'))
        quoted += u'@';
    bool afterHexEscape = false;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        const bool hexEscape = c < 0x20 || c == 0x7F || (afterHexEscape && isHexDigit(c));
        if (hexEscape)
            quoted += QStringLiteral("\\x%1").arg(uint(c), 0, 16);
        else if (c == u'"' || c == u'\\')
            quoted += QLatin1Char('\\') + qc;
        else
            quoted += qc;
        afterHexEscape = hexEscape;
    }
    quoted += u'"';
    return quoted.toUtf8();
}

QByteArray flag(bool on) { return on ? "true" : "false"; }

} // namespace

// Groups in order of their names, an array as its numbered entries and its
// size.
QByteArray editorOptionsBytes(const EditorOptions& options) {
    const BackupPolicy& backup = options.backup;
    QByteArray ini = "[backup]\nfolder=" + iniString(backup.folder) +
                     "\nkept=" + QByteArray::number(backup.kept) +
                     "\nplace=" + placeName(backup.place) + "\n\n";
    ini += "[editing]\nautoIndent=" + flag(options.autoIndent) + "\n\n";
    ini += "[output]\nheight=" + QByteArray::number(options.outputHeight) + "\n\n";
    ini += "[recentFiles]\n";
    for (qsizetype i = 0; i < options.recentFiles.size(); ++i)
        ini += QByteArray::number(i + 1) + "\\path=" + iniString(options.recentFiles.at(i)) + "\n";
    ini += "size=" + QByteArray::number(options.recentFiles.size()) + "\n\n";
    ini += "[session]\nrestore=" + flag(options.restoreSession) + "\n\n";
    ini += "[view]\ncolouring=" + flag(options.colouring) + "\nfolding=" + flag(options.folding) +
           "\nlineNumbers=" + flag(options.lineNumbers) + "\n";
    return ini;
}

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
    options.folding = readFlag(ini, FoldingKey, options.folding);
    options.autoIndent = readFlag(ini, AutoIndentKey, options.autoIndent);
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
    options.restoreSession = readFlag(ini, RestoreSessionKey, options.restoreSession);
    options.backup = readBackupPolicy(ini);
    return options;
}

bool writeEditorOptions(const QString& path, const EditorOptions& options) {
    // Not through QSettings: its save file reports success when the last
    // flush of its buffer fails, which on a full disk leaves the file empty
    // or cut short.
    return writeSettingsFile(path, editorOptionsBytes(options));
}

} // namespace rilo
