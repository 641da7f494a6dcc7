#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace rilo {

// The class files this editor made, each with the source it was made from.
// A class file is the program of its source only while both are byte for
// byte what they were then: a class file from anywhere else (an archive
// keeps file times, another tool, an earlier session) says nothing of the
// source beside it, whatever its time.
class CompiledClasses {
public:
    // The bytes of a file as they stand, as a short digest; empty when the
    // file cannot be read.
    static QByteArray digest(const QString& path);

    // Before compiling: what was recorded for the source no longer holds.
    void forget(const QString& sourcePath);
    // After a compile that succeeded, from the source whose digest was taken
    // as it started.
    void recordCompiled(const QString& sourcePath, const QByteArray& sourceDigest);
    // The class file beside the source was made here from the source as it
    // now stands.
    bool isCurrent(const QString& sourcePath) const;

private:
    struct Made {
        QByteArray source, classFile;
    };
    QHash<QString, Made> made_;
};

} // namespace rilo
