#pragma once

namespace rilo {

class TextBox;
class Workspace;

// The tag-completion rule, run on every change of an editing box after the
// modified flag is set, when tag completion is on. It reads only the
// character before the caret and the last key typed.
void runCompletionRule(int lastKey, TextBox& box);

// Tag completion in every document: each change of a document's text runs
// the rule with the last key typed in any editing box, while it is on.
class TagCompletion {
public:
    explicit TagCompletion(Workspace& workspace);

    bool on() const { return on_; }
    void setOn(bool on) { on_ = on; }

    // The character code of the last key typed in an editing box.
    int lastKey() const { return lastKey_; }

private:
    bool on_ = false;
    int lastKey_ = 0;
};

} // namespace rilo
