#pragma once

namespace rilo {

struct EditorState;
class TextBox;

// The tag-completion rule, run on every change of an editing box after the
// modified flag is set. It reads only the character before the caret.
void runCompletionRule(const EditorState& st, TextBox& box);

} // namespace rilo
