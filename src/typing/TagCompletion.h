#pragma once

namespace rilo {

class TextBox;

// The tag-completion rule, run on every change of an editing box after the
// modified flag is set, when tag completion is on. It reads only the
// character before the caret and the last key typed.
void runCompletionRule(int lastKey, TextBox& box);

} // namespace rilo
