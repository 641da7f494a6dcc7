/*
 * Keeps the previous version of a file before a save replaces it, either beside the file or in a
 * backup folder. backUpBeforeSave makes any missing folders and moves the numbered backups one age
 * up, oldest first, so no backup is overwritten before it has moved. It then copies the file
 * through AtomicFile as the newest backup. Each failure comes back as system message text in
 * BackupResult.
 */
#include "document/Backups.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace rilo {

namespace {

QString backupName(const QString& path, const BackupPolicy& policy) {
    const QFileInfo info(path);
    // For example, "/home/a/notes.txt" in the folder "/b" becomes "/b/!home!a!notes.txt"; a
    // relative path is made absolute first.
    if (policy.place == BackupPlace::Folder)
        return QDir(policy.folder).filePath(info.absoluteFilePath().replace(u'/', u'!'));
    return info.absoluteFilePath();
}

// Copies the file's bytes to the backup a piece at a time, readable by its
// owner alone until it has the file's own permissions.
QString copyFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    AtomicFile copy(to);
    copy.makePrivate();
    if (!copy.open())
        return copy.errorText();
    // Pieces of 1 MiB; a read of 0 means the end of the file and a negative one an error.
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(piece.data(), piece.size());
        if (n < 0)
            return source.errorString();
        if (n == 0)
            break;
        if (!copy.write(QByteArrayView(piece.constData(), n)))
            return copy.errorText();
    }
    if (!copy.commit())
        return copy.errorText();
    struct stat info {};
    // Only the rwx bits are copied, after the commit. A failed stat or chmod is ignored and leaves
    // the copy as makePrivate made it.
    if (::stat(QFile::encodeName(from).constData(), &info) == 0)
        ::chmod(QFile::encodeName(to).constData(), info.st_mode & 0777);
    return {};
}

// Makes the folder and those above it that are missing; empty, or why not.
QString makeFolders(const QString& folder) {
    const QByteArray name = QFile::encodeName(QDir::cleanPath(QDir(folder).absolutePath()));
    // Each prefix up to a slash is made, starting after the leading slash, so "/a/b/c" tries "/a",
    // then "/a/b", then "/a/b/c".
    for (qsizetype slash = name.indexOf('/', 1);; slash = name.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? name : name.first(slash);
        // EEXIST is allowed for parts that already exist, but a file in the folder's place also
        // gives it, which the final stat catches.
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
            return qt_error_string(errno);
        if (slash < 0)
            break;
    }
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return qt_error_string(errno);
    return S_ISDIR(info.st_mode) ? QString() : qt_error_string(ENOTDIR);
}

} // namespace

QString backupPathFor(const QString& path, const BackupPolicy& policy, int age) {
    const QString name = backupName(path, policy);
    // Age 1 or less gives "name~"; age 3 gives "name.~3~".
    return age <= 1 ? name + u'~' : QStringLiteral("%1.~%2~").arg(name).arg(age);
}

BackupResult backUpBeforeSave(const QString& path, const BackupPolicy& policy) {
    if (policy.place == BackupPlace::None || !QFileInfo(path).isFile())
        return {};
    BackupResult result;
    result.backupPath = backupPathFor(path, policy);
    if (policy.place == BackupPlace::Folder) {
        result.systemMessage = makeFolders(policy.folder);
        if (!result.ok())
            return result;
    }
    const int kept = std::clamp(policy.kept, 1, BackupPolicy::MostKept);
    // With 3 kept, "name.~2~" becomes "name.~3~" and then "name~" becomes "name.~2~", and the
    // rename drops the old third. ENOENT lets gaps pass. With 1 kept the loop does not run.
    for (int age = kept; age >= 2; --age) {
        const QByteArray older = QFile::encodeName(backupPathFor(path, policy, age - 1));
        if (::rename(older.constData(),
                     QFile::encodeName(backupPathFor(path, policy, age)).constData()) != 0 &&
            errno != ENOENT) {
            result.systemMessage = qt_error_string(errno);
            return result;
        }
    }
    result.systemMessage = copyFile(path, result.backupPath);
    return result;
}

} // namespace rilo
