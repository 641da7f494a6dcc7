/*
 * Owns the palette window and the entry editor, each made on demand and forgotten when it closes.
 * A palette click inserts its slot into the current document. The editor's list shows a slot from
 * the store, and registering writes the store and the palette button's label. watchClosing clears
 * the owning pointer as soon as a window closes, so the next show or edit builds a fresh window.
 */
#include "ui/PaletteWindows.h"

#include "platform/Placement.h"
#include "ui/PaletteEditor.h"
#include "ui/PaletteWindow.h"

#include <algorithm>

namespace rilo {

PaletteWindows::PaletteWindows(Toolkit& toolkit, PaletteStore& store, Workspace& workspace,
                               Window& editorWindow)
    : toolkit_(toolkit), store_(store), workspace_(workspace), editorWindow_(editorWindow) {}

PaletteWindows::~PaletteWindows() = default;

// A window that closes by its close box or by its own code goes away once
// control is back in the event loop: it is still inside its own event here.
template <class W> void PaletteWindows::watchClosing(std::unique_ptr<W>& owner) {
    owner->window->onClosed = [this, &owner] {
        // Moving ownership out of the member nulls it at once, while the object itself is
        // destroyed in the posted task after its close event has returned.
        std::shared_ptr<W> closed(std::move(owner));
        toolkit_.post([closed]() mutable { closed.reset(); });
    };
}

template <class W> void PaletteWindows::dismiss(std::unique_ptr<W>& owner) {
    // The close runs onClosed, which empties the member.
    if (owner)
        owner->window->close();
}

PaletteWindow& PaletteWindows::ensurePaletteWindow() {
    if (!paletteWindow_) {
        paletteWindow_ = std::make_unique<PaletteWindow>(toolkit_);
        paletteWindow_->onSlotClicked = [this](int slot) { insertSlot(slot); };
        watchClosing(paletteWindow_);
        // Placed beside the editor only when created, so a later show keeps the window's place.
        openOver(*paletteWindow_->window, editorWindow_, OverOwner::RightTop);
    }
    return *paletteWindow_;
}

void PaletteWindows::showPalette() {
    PaletteWindow& w = ensurePaletteWindow();
    for (int i = 0; i < PaletteStore::SlotCount; ++i)
        w.setLabel(i, store_.entries[i].label);
    w.window->show();
    w.window->activate();
}

void PaletteWindows::closePalette() { dismiss(paletteWindow_); }

void PaletteWindows::editPalette() {
    // A second edit only brings the open editor to the front, keeping what its boxes hold.
    if (entryEditor_) {
        entryEditor_->window->activate();
        return;
    }
    entryEditor_ = std::make_unique<PaletteEditor>(toolkit_);
    entryEditor_->onSlotChosen = [this](int slot) { showSlot(slot); };
    entryEditor_->onRegister = [this](int slot, const PaletteSlot& value) {
        storeSlot(slot, value);
    };
    watchClosing(entryEditor_);
    openOver(*entryEditor_->window, editorWindow_, OverOwner::Middle);
    entryEditor_->load();
    entryEditor_->show();
}

void PaletteWindows::closeWindows() {
    dismiss(paletteWindow_);
    dismiss(entryEditor_);
}

void PaletteWindows::insertSlot(int slot) {
    if (!PaletteStore::isSlot(slot))
        return;
    TextBox& box = document().box();
    store_.insertSlot(slot, box);
    editorWindow_.activate();
    box.setFocus();
}

void PaletteWindows::storeSlot(int slot, const PaletteSlot& value) {
    if (!PaletteStore::isSlot(slot))
        return;
    store_.entries[slot] = value;
    // ensurePaletteWindow creates the palette window when none exists, so registering a slot can
    // bring that window into being.
    ensurePaletteWindow().setLabel(slot, value.label);
}

void PaletteWindows::showSlot(int slot) {
    if (!entryEditor_ || !PaletteStore::isSlot(slot))
        return;
    const PaletteSlot& s = store_.entries[slot];
    PaletteEditor& e = *entryEditor_;
    e.openingBox->setText(s.opening);
    e.closingBox->setText(s.closing);
    e.labelBox->setText(s.label);
    const Pos length = s.opening.size();
    // The caret stands caretBackoff characters before the end of the opening text. With 10
    // characters, a back-off of 3 puts it at 7, a back-off of 15 gives 0 and a negative one gives
    // the end.
    e.openingBox->setSelStart(std::clamp<Pos>(length - s.caretBackoff, 0, length));
}

} // namespace rilo
