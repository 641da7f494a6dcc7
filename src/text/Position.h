#pragma once

#include <QtGlobal>

namespace rilo {

// Character positions and lengths in a document, counted in UTF-16 code units.
// Wide enough for any text the editor can hold.
using Pos = qint64;

} // namespace rilo
