#pragma once

#include "platform/Types.h"

#include <QString>
#include <optional>

namespace rilo {

class TextBox;

// The tags one pass adds, as one edit: the part of the text from the line
// break of the first line that gets a tag to that of the last, line break
// included, and what that part becomes.
struct LineBreakEdit {
    Pos start = 0;
    Pos end = 0;
    QString with;
};

// Where "<br>" goes: at the end of every line whose last character is not ">",
// but for the lines from one "<!" to the next and for the pairs at the start
// of the text that are never looked at (positions 0 and 1, counting each
// line break there as CR LF). Nothing when no line gets a tag.
std::optional<LineBreakEdit> planLineBreakTags(const QString& text);

// The same for a text held as UTF-8, in byte offsets, where the first two
// characters are ASCII: only then do bytes 0 and 1 stand for positions 0
// and 1.
struct LineBreakBytes {
    qint64 start = 0;
    qint64 end = 0;
    QByteArray with;
};
bool startsWithTwoAsciiCharacters(QByteArrayView text);
std::optional<LineBreakBytes> planLineBreakTagsBytes(QByteArrayView text);

// Puts "<br>" at the end of every line of the box that does not end with a
// tag, as one change, and leaves the caret at the end of the text. A text of
// fewer than two characters is left as it is, caret included.
void addLineBreakTags(TextBox& box);

} // namespace rilo
