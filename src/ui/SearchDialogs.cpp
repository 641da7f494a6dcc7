/*
 * Keeps at most one SearchDialog, made on the first open and reused while it stays open. Closing
 * moves it into retired_, and a task posted to the toolkit destroys it later. alive_ keeps that
 * task from touching this object once it has been destroyed.
 */
#include "ui/SearchDialogs.h"

#include "platform/Placement.h"

namespace rilo {

SearchDialogs::~SearchDialogs() = default;

void SearchDialogs::open(SearchDialog::Mode mode) {
    if (!dialog_) {
        dialog_ = std::make_unique<SearchDialog>(toolkit_, search_);
        dialog_->window->onClosed = [this] { retireDialog(); };
        dialog_->onSearchChanged = [this](const QString& text, SearchOptions options) {
            if (onSearchChanged)
                onSearchChanged(text, options);
        };
        openOver(*dialog_->window, owner_, OverOwner::Middle);
    }
    dialog_->open(mode, document().box());
}

void SearchDialogs::close() {
    if (dialog_)
        dialog_->window->close();
}

void SearchDialogs::retireDialog() {
    if (!dialog_)
        return;
    // The dialog cannot be destroyed here, since this runs from its own close; the weak pointer
    // expires once this object's alive_ is gone.
    retired_.push_back(std::move(dialog_));
    std::weak_ptr<bool> alive = alive_;
    toolkit_.post([this, alive] {
        if (alive.lock())
            retired_.clear();
    });
}

} // namespace rilo
