#pragma once

#include "platform/Menu.h"
#include "workspace/Workspace.h"

#include <array>

namespace rilo {

// The Edit menu: undo, redo, the clipboard and Select All on the active
// editing box. As the menu opens, each item is enabled only when its command
// can act.
class EditMenu {
public:
    static constexpr int ItemCount = 6;

    EditMenu(Menu& menu, Workspace& workspace);

    // Enables each item by whether its command can act now.
    void refresh();

    // In menu order: undo, redo, cut, copy, paste, select all.
    std::array<MenuItem*, ItemCount> items{};

private:
    Workspace& workspace_;
};

} // namespace rilo
