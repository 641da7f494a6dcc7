/*
 * Creates model windows and common dialogs, keeping the newest dialog for tests to script, runs
 * posted tasks and lists the windows that are shown.
 */
#include "platform/model/ModelToolkit.h"

namespace rilo {

std::unique_ptr<Window> ModelToolkit::createWindow(WindowKind kind) {
    return std::make_unique<ModelWindow>(*this, kind);
}

std::unique_ptr<CommonDialog> ModelToolkit::createCommonDialog(Window&) {
    auto d = std::make_unique<ModelCommonDialog>();
    dialog = d.get();
    return d;
}

void ModelToolkit::processEvents() {
    // Tasks posted while a round runs are taken in the next round, until none are left.
    while (!posted_.empty()) {
        auto tasks = std::move(posted_);
        posted_.clear();
        for (auto& t : tasks)
            t();
    }
}

std::vector<ModelWindow*> ModelToolkit::openWindows() const {
    std::vector<ModelWindow*> open;
    for (auto* w : windows)
        if (w->isVisible())
            open.push_back(w);
    return open;
}

} // namespace rilo
