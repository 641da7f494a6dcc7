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
// The package a source text declares; empty for none.
QString declaredPackage(const QString& sourceText);
// The folder that holds the root of the source's package: the source's own
// folder less one level for each part of the package name, when those
// folders are named after it; else the source's own folder.
QString sourceRoot(const QString& sourcePath, const QString& package);
// javac on the source, run in its source root with that root as the source
// path, so that the other classes of its package compile with it, from
// their sources rather than from class files found beside them. The file
// goes as "./" and its path from the root: a name such as "-J..." or
// "@args.java" is never read as an option or an options file. Annotation
// processors are not run: one found on the class path would run code the
// user never asked to run.
ProgramCommand compileCommand(const QString& javac, const QString& sourcePath,
                              const QString& package, const QString& charset);
// java with the class named after the file, run from the source root.
ProgramCommand runCommand(const QString& java, const QString& sourcePath, const QString& package);
// The class file that javac makes from the source, beside it.
QString classFilePath(const QString& sourcePath);

} // namespace rilo
