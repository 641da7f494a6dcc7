#pragma once

#include "text/Encoding.h"

#include <QString>
#include <QStringList>

namespace rilo {

// A program to start: its path, its arguments (each reaches it whole) and
// the folder it runs in.
struct ProgramCommand {
    QString program;
    QStringList arguments;
    QString folder;
    bool operator==(const ProgramCommand&) const = default;
};

bool isJavaSource(const QString& path);
// A Java identifier (letters, digits, _ and $, Japanese letters included),
// which the class that java runs is named by.
bool isClassName(const QString& name);
// The name javac knows the document's encoding by.
QString javaCharsetName(const TextFormat& format);
// javac -encoding <charset> <file>, in the file's folder.
ProgramCommand compileCommand(const QString& javac, const QString& sourcePath,
                              const QString& charset);
// The package a source text declares; empty for none.
QString declaredPackage(const QString& sourceText);
// java with the class named after the file, run from the folder that holds
// the root of its package.
ProgramCommand runCommand(const QString& java, const QString& sourcePath, const QString& package);
// The class file beside the source is missing or older than it.
bool classFileIsStale(const QString& sourcePath);

} // namespace rilo
