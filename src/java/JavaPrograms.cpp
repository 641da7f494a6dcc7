/*
 * Builds the javac and java command lines for a Java source file. It finds the package the source
 * declares, then walks up from the source's folder, one level for each part of the package name,
 * to the root that both tools run in. Because both commands run from that root, the paths in
 * javac's messages and the class name java loads both start there. It also maps the document's
 * encoding to the charset name javac is given.
 */
#include "java/JavaPrograms.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace rilo {

bool isJavaSource(const QString& path) {
    return path.endsWith(QStringLiteral(".java"), Qt::CaseInsensitive);
}

bool isClassName(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[\\p{L}_$][\\p{L}\\p{N}_$]*$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    return identifier.match(name).hasMatch();
}

QString javaCharsetName(const TextFormat& format) {
    // Windows-31J is the name Java uses for this code page.
    if (format.encoding == encodings::Cp932)
        return QStringLiteral("windows-31j");
    // javac skips no UTF-8 mark, but reads one as a stray character; its
    // UTF-16 reader takes the mark and the byte order from the file.
    if (format.bom && format.encoding != encodings::Utf8)
        return QStringLiteral("UTF-16");
    // Any other encoding, or UTF-8 with or without a mark, goes to javac under its own name.
    return format.encoding;
}

QString declaredPackage(const QString& sourceText) {
    // Comments may come before the declaration and may hold the word.
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/|//[^\\r\\n]*"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression package(QStringLiteral("^\\s*package\\s+([\\w.]+)\\s*;"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    // Only the first 64 KiB are searched, so a package declaration after that point counts as
    // none.
    QString head = sourceText.left(64 * 1024);
    head.remove(comments);
    const QRegularExpressionMatch m = package.match(head);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString sourceRoot(const QString& sourcePath, const QString& package) {
    const QFileInfo source(sourcePath);
    QDir root = source.absoluteDir();
    if (package.isEmpty())
        return root.absolutePath();
    const QStringList parts = package.split(QLatin1Char('.'));
    // The parts are matched from the last to the first. For example, /src/a/b/X.java with package
    // a.b: "b" matches and the root goes up to /src/a, then "a" matches and it goes up to /src.
    // Any mismatch, or a cdUp past the top, gives the source's own folder.
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        if (root.dirName() != *part || !root.cdUp())
            return source.absolutePath();
    }
    return root.absolutePath();
}

ProgramCommand compileCommand(const QString& javac, const QString& sourcePath,
                              const QString& package, const QString& charset) {
    const QString root = sourceRoot(sourcePath, package);
    // With the example above, fromRoot is "a/b/X.java".
    const QString fromRoot = QDir(root).relativeFilePath(QFileInfo(sourcePath).absoluteFilePath());
    return {javac,
            {QStringLiteral("-encoding"), charset, QStringLiteral("-proc:none"),
             QStringLiteral("-sourcepath"), QStringLiteral("."), QStringLiteral("-Xprefer:source"),
             QStringLiteral("./") + fromRoot},
            root};
}

ProgramCommand runCommand(const QString& java, const QString& sourcePath, const QString& package) {
    // "X.java" gives "X", or "a.b.X" inside package a.b.
    QString name = QFileInfo(sourcePath).completeBaseName();
    if (!package.isEmpty())
        name = package + QLatin1Char('.') + name;
    // The class path is the folder it runs in: a path list would split a
    // folder name at its separator.
    return {
        java, {QStringLiteral("-cp"), QStringLiteral("."), name}, sourceRoot(sourcePath, package)};
}

QString classFilePath(const QString& sourcePath) {
    const QFileInfo source(sourcePath);
    // This is the file's own folder, not the source root.
    return source.absoluteDir().filePath(source.completeBaseName() + QStringLiteral(".class"));
}

} // namespace rilo
