#pragma once

#include <QString>

namespace rilo {

// Where the previous version of a saved file is kept.
enum class BackupPlace {
    None,   // nowhere
    Beside, // beside the file, as "name~"
    Folder, // in a folder of the user's, named for the file's whole path
};

struct BackupPolicy {
    BackupPlace place = BackupPlace::None;
    QString folder; // for BackupPlace::Folder
    // How many versions are kept: the newest as "name~", older ones as
    // "name.~2~", "name.~3~" and so on.
    int kept = 1;
    static constexpr int MostKept = 99;
    bool operator==(const BackupPolicy&) const = default;
};

// The backup of the file at path that is `age` saves old (1 for the newest).
// In a backup folder the name is the file's absolute path with each "/" as
// "!", so that files of one name in different folders keep apart.
QString backupPathFor(const QString& path, const BackupPolicy& policy, int age = 1);

struct BackupResult {
    QString backupPath;    // the newest backup, written or not; empty when none was due
    QString systemMessage; // why it could not be written
    bool ok() const { return systemMessage.isEmpty(); }
};

// Keeps the file at path as it is now as its newest backup, before a save
// replaces it: older backups move one age up, the oldest kept is dropped,
// and the copy is written through the safe writer with the file's
// permissions. Nothing is due for a file that does not exist yet.
BackupResult backUpBeforeSave(const QString& path, const BackupPolicy& policy);

} // namespace rilo
