#pragma once

namespace rilo {

class TextBox;

// Moves the caret to the other half of the pair it stands at (a bracket, a
// quote, an HTML tag): before it, so that the command run again comes back.
// Returns false, and leaves the caret, where there is no pair.
bool goToPartner(TextBox& box);

} // namespace rilo
