#include "palette/PaletteStore.h"

#include <algorithm>

namespace rilo {

void PaletteStore::insertSlot(int slot, TextBox& box) const {
    if (!isSlot(slot))
        return;
    const PaletteSlot& s = entries[slot];
    const Pos n = box.selLength();
    // The slot's line ends become the document's; the selection keeps its own.
    const QString closing = withLineEnds(s.closing, box.lineEnd());
    box.setSelText(withLineEnds(s.opening, box.lineEnd()) + box.selText() + closing);
    // The Change handlers have run by now and may have moved the caret; the
    // back-off counts from where it stands. A back-off from a hand-edited
    // settings file may point outside the text: the caret goes to the nearer end.
    const Pos p = box.selStart();
    box.setSelStart(std::clamp<Pos>(p - s.caretBackoff - n - closing.size(), 0, box.length()));
}

} // namespace rilo
