#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace rilo {

// One message of the Java compiler: "File.java:LINE: error: ..." (or
// warning, or the same in Japanese).
struct Diagnostic {
    QString file;
    int line = 0;
    bool error = true;
    bool operator==(const Diagnostic&) const = default;
};

// The message that starts this output line, if one does.
std::optional<Diagnostic> parseDiagnostic(const QString& line);
// The column (from 1) that a compiler's caret line ("    ^") points at; 0
// when the line is no caret line. The compiler repeats the source line's
// tabs before the caret, so the count is in the source line's characters.
int caretColumn(const QString& line);

struct DiagnosticCount {
    int errors = 0;
    int warnings = 0;
};
DiagnosticCount countDiagnostics(const QStringList& lines);

// Splits output that comes in pieces into whole lines: what follows the
// last line end waits in pending for the next piece. CR LF, LF and a lone
// CR each end a line.
QStringList takeLines(QString& pending, const QString& piece);

} // namespace rilo
