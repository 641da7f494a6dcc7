#include "typing/LineBreakTags.h"

#include "platform/TextBox.h"

namespace rilo {

void backr(TextBox&) {}

} // namespace rilo
