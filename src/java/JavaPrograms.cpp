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
    if (format.encoding == encodings::Cp932)
        return QStringLiteral("windows-31j");
    // javac skips no UTF-8 mark, but reads one as a stray character; its
    // UTF-16 reader takes the mark and the byte order from the file.
    if (format.bom && format.encoding != encodings::Utf8)
        return QStringLiteral("UTF-16");
    return format.encoding;
}

ProgramCommand compileCommand(const QString& javac, const QString& sourcePath,
                              const QString& charset) {
    const QFileInfo source(sourcePath);
    return {
        javac, {QStringLiteral("-encoding"), charset, source.fileName()}, source.absolutePath()};
}

QString declaredPackage(const QString& sourceText) {
    // Comments may come before the declaration and may hold the word.
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/|//[^\\r\\n]*"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression package(QStringLiteral("^\\s*package\\s+([\\w.]+)\\s*;"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QString head = sourceText.left(64 * 1024);
    head.remove(comments);
    const QRegularExpressionMatch m = package.match(head);
    return m.hasMatch() ? m.captured(1) : QString();
}

ProgramCommand runCommand(const QString& java, const QString& sourcePath, const QString& package) {
    const QFileInfo source(sourcePath);
    QDir root = source.absoluteDir();
    QString name = source.completeBaseName();
    if (!package.isEmpty()) {
        for (qsizetype i = 0; i < package.count(QLatin1Char('.')) + 1; ++i)
            root.cdUp();
        name = package + QLatin1Char('.') + name;
    }
    return {java, {QStringLiteral("-cp"), root.absolutePath(), name}, root.absolutePath()};
}

bool classFileIsStale(const QString& sourcePath) {
    const QFileInfo source(sourcePath);
    const QFileInfo classFile(
        source.absoluteDir().filePath(source.completeBaseName() + QStringLiteral(".class")));
    return !classFile.exists() || classFile.lastModified() < source.lastModified();
}

} // namespace rilo
