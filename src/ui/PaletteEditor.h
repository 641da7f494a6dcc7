#pragma once

#include "palette/PaletteStore.h"
#include "platform/Toolkit.h"

#include <functional>
#include <memory>

namespace rilo {

// The palette entry editor: shows one slot of the palette store at a time
// and registers the slot shown. It keeps no copy of the slot besides its boxes.
class PaletteEditor {
public:
    explicit PaletteEditor(Toolkit& toolkit);

    void load();
    void show();
    void slotListClicked();
    // Stores the boxes in the chosen slot and closes the window.
    void registerClicked();

    std::unique_ptr<Window> window;
    TextBox* openingBox = nullptr;
    TextBox* closingBox = nullptr;
    TextBox* labelBox = nullptr;
    Label* openingLabel = nullptr;
    Label* closingLabel = nullptr;
    Label* labelLabel = nullptr;
    Button* registerButton = nullptr;
    ListBox* slotList = nullptr;

    std::function<void(int slot)> onSlotChosen;
    std::function<void(int slot, const PaletteSlot& value)> onRegister;
};

} // namespace rilo
