/*
 * Records, for each source's absolute path, SHA-256 digests of the source and of its class file
 * after a compile succeeded. isCurrent reads both files again and compares them, so a change to
 * either, or a file that cannot be read, makes the class file not current. forget comes before a
 * compile, so a compile that fails leaves nothing recorded.
 */
#include "java/CompiledClasses.h"

#include "java/JavaPrograms.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace rilo {

namespace {
// Two spellings of one path share an entry.
QString key(const QString& sourcePath) { return QFileInfo(sourcePath).absoluteFilePath(); }
} // namespace

QByteArray CompiledClasses::digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

void CompiledClasses::forget(const QString& sourcePath) { made_.remove(key(sourcePath)); }

void CompiledClasses::recordCompiled(const QString& sourcePath, const QByteArray& sourceDigest) {
    const QByteArray classDigest = digest(classFilePath(sourcePath));
    // With either digest empty, nothing is recorded, and isCurrent stays false.
    if (sourceDigest.isEmpty() || classDigest.isEmpty())
        return;
    made_.insert(key(sourcePath), {sourceDigest, classDigest});
}

bool CompiledClasses::isCurrent(const QString& sourcePath) const {
    const auto made = made_.constFind(key(sourcePath));
    return made != made_.cend() && made->source == digest(sourcePath) &&
           made->classFile == digest(classFilePath(sourcePath));
}

} // namespace rilo
