#include "typing/TagCompletion.h"

#include "editor/EditorState.h"
#include "platform/TextBox.h"

namespace rilo {

void runCompletionRule(const EditorState&, TextBox&) {}

} // namespace rilo
