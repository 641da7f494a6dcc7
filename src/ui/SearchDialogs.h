#pragma once

#include "platform/Toolkit.h"
#include "search/Search.h"
#include "ui/SearchDialog.h"
#include "workspace/Workspace.h"

#include <memory>
#include <vector>

namespace rilo {

// Opens the search dialog for the editor window's find and replace commands,
// with the document's selection as the search text, and closes it.
class SearchDialogs {
public:
    // The dialog opens over the owner, the editor window.
    SearchDialogs(Toolkit& toolkit, Search& search, Workspace& workspace, const Window& owner)
        : toolkit_(toolkit), search_(search), workspace_(workspace), owner_(owner) {}
    ~SearchDialogs();

    void openFind() { open(SearchDialog::Mode::Find); }
    void openReplace() { open(SearchDialog::Mode::Replace); }
    void close();

    // Told the search text and options as the user changes them in the dialog.
    std::function<void(const QString& text, SearchOptions options)> onSearchChanged;

    // The open dialog, or null.
    SearchDialog* dialog() const { return dialog_.get(); }

private:
    void open(SearchDialog::Mode mode);
    void retireDialog();

    Toolkit& toolkit_;
    Search& search_;
    // The document the user works on.
    Document& document() const { return workspace_.current(); }

    Workspace& workspace_;
    const Window& owner_;
    std::unique_ptr<SearchDialog> dialog_;
    // Closed dialogs wait here until control is back in the event loop, since
    // they close from inside their own event handlers.
    std::vector<std::unique_ptr<SearchDialog>> retired_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace rilo
