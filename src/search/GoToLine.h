#pragma once

#include "platform/TextBox.h"

#include <QStringView>
#include <optional>

namespace rilo {

// The line (counted from 1) that the user's text names, as the nearest line
// of the box's lineCount lines: a number below 1 means the first, one past
// the end the last. Full-width digits count as digits; nullopt when the
// text is no whole number.
std::optional<Pos> lineNumberFrom(QStringView text, Pos lineCount);

// Puts the caret at the start of the line (counted from 1, taken as the
// nearest line there is) with nothing selected; the box scrolls it into view.
void goToLine(TextBox& box, Pos lineNumber);

} // namespace rilo
