#include "java/CompilerOutput.h"

#include <QRegularExpression>

namespace rilo {

std::optional<Diagnostic> parseDiagnostic(const QString& line) {
    // javac writes "エラー: " and "警告:" under a Japanese locale. A file name
    // starts the line and holds no quote: an echoed source line does not match.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\S[^\"]*\\.java):(\\d+): (error|warning|エラー|警告):"));
    const QRegularExpressionMatch m = pattern.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int number = m.captured(2).toInt(&ok);
    if (!ok || number < 1)
        return std::nullopt;
    const QString kind = m.captured(3);
    return Diagnostic{m.captured(1), number,
                      kind == QLatin1String("error") || kind == QStringLiteral("エラー")};
}

int caretColumn(const QString& line) {
    static const QRegularExpression pattern(QStringLiteral("^[ \\t]*\\^[ \\t]*$"));
    if (!pattern.match(line).hasMatch())
        return 0;
    return int(line.indexOf(QLatin1Char('^'))) + 1;
}

DiagnosticCount countDiagnostics(const QStringList& lines) {
    DiagnosticCount count;
    for (const QString& line : lines)
        if (const auto d = parseDiagnostic(line))
            ++(d->error ? count.errors : count.warnings);
    return count;
}

QStringList takeLines(QString& pending, const QString& piece) {
    pending += piece;
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < pending.size(); ++i) {
        const QChar c = pending.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        // A CR at the very end may be the first half of CR LF.
        if (c == QLatin1Char('\r') && i + 1 == pending.size())
            break;
        lines << pending.mid(start, i - start);
        if (c == QLatin1Char('\r') && pending.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    pending.remove(0, start);
    return lines;
}

} // namespace rilo
