/*
 * Holds one EditorSettings for st.dat and the options file beside it. loadSettings fills the
 * values before the editor uses them, and saveSettings writes both files from them.
 * settingsNotSavedMessage turns the failures that saveSettings returns into one message.
 */
#include "settings/SettingsStore.h"

#include "settings/SettingsFile.h"

#include <QDir>

namespace rilo {

SettingsStore::SettingsStore(QString settingsFilePath) : filePath_(std::move(settingsFilePath)) {}

void SettingsStore::loadSettings() {
    // st.dat is read into the values as they stand, so any item it lacks keeps its value. The
    // options are then replaced as a whole by what the options file reads as.
    readSettingsItems(readSettingsText(filePath_), values_);
    values_.options = readEditorOptions(optionsPath());
}

std::vector<SettingsWriteFailure> SettingsStore::saveSettings() const {
    // An empty path writes nothing and reports no failure.
    if (filePath_.isEmpty())
        return {};
    EditorOptions options = values_.options;
    const EditorOptions onDisk = readEditorOptions(optionsPath());
    options.restoreSession = onDisk.restoreSession;
    options.backup = onDisk.backup;

    std::vector<SettingsWriteFailure> failures;
    const auto write = [&failures](const QString& path, const QByteArray& bytes) {
        if (const std::optional<QString> reason = replaceSettingsFile(path, bytes))
            failures.push_back({path, *reason});
    };
    // Both files are tried even when the first one fails; failures are listed in writing order,
    // st.dat first.
    write(filePath_, settingsItemsBytes(values_));
    write(optionsPath(), editorOptionsBytes(options));
    return failures;
}

QString settingsNotSavedMessage(const std::vector<SettingsWriteFailure>& failures) {
    QString message =
        QStringLiteral("設定を保存できませんでした。ファイルは書き込む前のままです。");
    for (const SettingsWriteFailure& f : failures)
        message += QStringLiteral("\n%1\n（%2）").arg(QDir::toNativeSeparators(f.path), f.reason);
    return message;
}

} // namespace rilo
