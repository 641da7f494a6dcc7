#pragma once

#include <QByteArray>
#include <QString>

namespace rilo {

// The line end that a document's new lines get: what Enter, a paste or an
// insertion puts in. The lines already there keep the ends they have.
enum class LineEnd { CrLf, Lf, Cr };

// The characters of a line end, and its short name ("CRLF", "LF", "CR").
QLatin1StringView lineEndChars(LineEnd end);
QLatin1StringView lineEndName(LineEnd end);

// The style of a text: its first line end, CR LF for a text that has none.
LineEnd firstLineEnd(QByteArrayView text);
LineEnd firstLineEnd(QStringView text);

// The text with every line end (CR LF, a lone CR, a lone LF) made `end`.
QByteArray withLineEnds(QByteArrayView text, LineEnd end);
QString withLineEnds(QStringView text, LineEnd end);

} // namespace rilo
