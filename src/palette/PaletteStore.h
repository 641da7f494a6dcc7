#pragma once

#include "platform/TextBox.h"

#include <QString>
#include <array>

namespace rilo {

// One button of the tag palette: the text put before and after the
// selection, the button's label, and how far the caret goes back from the
// end of what was inserted, so that it lands inside the tag.
struct PaletteSlot {
    QString opening;
    QString closing;
    QString label;
    Pos caretBackoff = 0;
    bool operator==(const PaletteSlot&) const = default;
};

// The twelve entries of the tag palette, which the settings file keeps.
class PaletteStore {
public:
    static constexpr int SlotCount = 12;

    static bool isSlot(int slot) { return slot >= 0 && slot < SlotCount; }

    // Puts the slot's opening text before the box's selection and its closing
    // text after it, as one change, and moves the caret back by the slot's
    // back-off from the end of the opening text.
    void insertSlot(int slot, TextBox& box) const;

    // (Not "slots", which Qt keeps for itself.)
    std::array<PaletteSlot, SlotCount> entries;
};

} // namespace rilo
