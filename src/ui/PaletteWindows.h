#pragma once

#include "palette/PaletteStore.h"
#include "platform/Toolkit.h"
#include "workspace/Workspace.h"

#include <memory>

namespace rilo {

class PaletteWindow;
class PaletteEditor;

// The palette window and the palette entry editor, working on the palette
// store. Each window is created when first needed and destroyed when it
// closes, so every new one starts from its initial state.
class PaletteWindows {
public:
    PaletteWindows(Toolkit& toolkit, PaletteStore& store, Workspace& workspace,
                   Window& editorWindow);
    ~PaletteWindows();

    void showPalette();
    void closePalette();
    void editPalette();
    // Inserts a slot into the document and gives the editor window the focus.
    void insertSlot(int slot);
    // Stores a slot and shows its label on its palette button.
    void storeSlot(int slot, const PaletteSlot& value);
    // Shows a slot in the entry editor.
    void showSlot(int slot);
    // Closes the palette window and then the entry editor, storing nothing.
    void closeWindows();

    // The windows while they exist, or null.
    PaletteWindow* paletteWindow() const { return paletteWindow_.get(); }
    PaletteEditor* entryEditor() const { return entryEditor_.get(); }

private:
    PaletteWindow& ensurePaletteWindow();
    template <class W> void watchClosing(std::unique_ptr<W>& owner);
    template <class W> void dismiss(std::unique_ptr<W>& owner);

    Toolkit& toolkit_;
    PaletteStore& store_;
    // The document the user works on.
    Document& document() const { return workspace_.current(); }

    Workspace& workspace_;
    Window& editorWindow_;
    std::unique_ptr<PaletteWindow> paletteWindow_;
    std::unique_ptr<PaletteEditor> entryEditor_;
};

} // namespace rilo
