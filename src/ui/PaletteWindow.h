#pragma once

#include "palette/PaletteStore.h"
#include "platform/Toolkit.h"

#include <array>
#include <functional>
#include <memory>

namespace rilo {

// The palette window: twelve buttons, one a slot, each inserting its slot
// into the editor's document. It holds no data of its own.
class PaletteWindow {
public:
    static constexpr int ButtonCount = PaletteStore::SlotCount;

    explicit PaletteWindow(Toolkit& toolkit);

    void buttonClicked(int slot);
    // Shows a slot's label on its button; a screen reader says the label, or
    // the button's number when the label is blank.
    void setLabel(int slot, const QString& label);

    std::unique_ptr<Window> window;
    std::array<Button*, ButtonCount> buttons{};

    std::function<void(int slot)> onSlotClicked;
};

} // namespace rilo
