#pragma once

#include "platform/Types.h"

namespace rilo {

// The languages an editing box can colour; None draws the whole text in the
// box's own colour. A page's style sheets are coloured as CSS, its scripts
// as JavaScript.
enum class Syntax { None, Html, Java, Css, JavaScript };

// The largest document that is coloured, in UTF-16 code units. Scintilla
// styles a page as it is shown, but from the start of the text: the first
// look at the end of a 50 MB page would style all of it, some four seconds.
constexpr Pos LargestColouredDocument = Pos(4) << 20;

// The colour of each kind of token, the plain text's colour and the
// background included, so that a box draws every token from this alone.
struct SyntaxColours {
    Color text = 0;
    Color back = 0xFFFFFF;
    Color tag = 0;
    Color attribute = 0;
    Color string = 0;
    Color comment = 0;
    Color keyword = 0;
    Color number = 0;
    Color entity = 0;
    bool operator==(const SyntaxColours&) const = default;
};

// The editing commands of an Edit menu, as the box's own keys run them.
enum class EditCommand { Undo, Redo, Cut, Copy, Paste, SelectAll };

} // namespace rilo
