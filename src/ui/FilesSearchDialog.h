#pragma once

#include "platform/FileDialogs.h"
#include "platform/Toolkit.h"
#include "search/FilesSearch.h"

#include <functional>
#include <memory>

namespace rilo {

// The dialog of find and replace in files: the search text, the
// replacement, the folder, the file name patterns and the check boxes of the
// search. Made when first opened and kept, hidden, between uses, so that it
// keeps what the user typed. It holds no search: its commands hand the query on.
class FilesSearchDialog {
public:
    static const QString Title;

    FilesSearchDialog(Toolkit& toolkit, Window& owner, FileDialogs& fileDialogs)
        : toolkit_(toolkit), owner_(owner), fileDialogs_(fileDialogs) {}

    // Shows the dialog with `searchText` in the search box when it is not
    // empty, and `folder` in the folder box when that is empty.
    void open(const QString& searchText, const QString& folder);
    void close();

    // The query the boxes give; with the replacement for a replace.
    FilesQuery query(bool replace) const;
    void searchClicked();
    void replaceClicked();
    // Puts the folder the user chooses in the folder box.
    void browseClicked();

    std::function<void(const FilesQuery&)> onSearch;
    std::function<void(const FilesQuery&)> onReplace;

    std::unique_ptr<Window> window;
    TextBox* searchBox = nullptr;
    TextBox* replacementBox = nullptr;
    TextBox* folderBox = nullptr;
    TextBox* patternsBox = nullptr;
    CheckBox* subfolders = nullptr;
    CheckBox* ignoreCase = nullptr;
    CheckBox* regex = nullptr;
    CheckBox* wholeWord = nullptr;
    Button* searchButton = nullptr;
    Button* replaceButton = nullptr;
    Button* cancelButton = nullptr;
    Button* browseButton = nullptr;

private:
    void create();
    TextBox* placeBox(const QString& caption, Twips top);
    CheckBox* placeCheckBox(const QString& caption, const Rect& r);
    Button* placeButton(const QString& caption, Twips top);

    Toolkit& toolkit_;
    Window& owner_;
    FileDialogs& fileDialogs_;
};

} // namespace rilo
