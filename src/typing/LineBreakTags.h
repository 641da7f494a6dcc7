#pragma once

namespace rilo {

class TextBox;

// Puts "<br>" at the end of every line of the box that does not end with a tag.
void backr(TextBox& box);

} // namespace rilo
