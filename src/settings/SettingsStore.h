#pragma once

#include "settings/Settings.h"

#include <QString>
#include <vector>

namespace rilo {

// A file of the store that could not be written, and why.
struct SettingsWriteFailure {
    QString path;
    QString reason;
    bool operator==(const SettingsWriteFailure&) const = default;
};

// The editor's settings: st.dat, and the options file beside it. Both are
// read here once at start and written here once at close, from one set of
// values that the editor's features are given and read back from.
class SettingsStore {
public:
    // The store of the st.dat at settingsFilePath; an empty path keeps
    // nothing.
    explicit SettingsStore(QString settingsFilePath);

    // Reads both files into the values. What st.dat lacks, or holds in a form
    // that does not read as its kind, keeps the value it had here; what the
    // options file lacks takes its default.
    void loadSettings();
    // Writes both files from the values. A file that could not be written
    // keeps what it held; each such file is given with the system's reason.
    //
    // The options that no command changes (the session, backups) are
    // written as the options file has them now, so that an edit made to it
    // while the editor ran is kept.
    std::vector<SettingsWriteFailure> saveSettings() const;

    EditorSettings& values() { return values_; }
    const EditorSettings& values() const { return values_; }

    // Where st.dat is read from and written to.
    const QString& filePath() const { return filePath_; }
    QString optionsPath() const { return optionsFilePath(filePath_); }

private:
    QString filePath_;
    EditorSettings values_;
};

// What the user is told when the settings could not be written.
QString settingsNotSavedMessage(const std::vector<SettingsWriteFailure>& failures);

} // namespace rilo
