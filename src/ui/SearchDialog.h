#pragma once

#include "platform/Toolkit.h"
#include "search/Search.h"

#include <functional>
#include <memory>

namespace rilo {

// The search dialog. Its Find group lies on a frame over the Replace group;
// the mode decides which group is shown. It holds no data: each command
// closes the dialog and hands the texts to the search.
class SearchDialog {
public:
    enum class Mode { Find, Replace };

    SearchDialog(Toolkit& toolkit, Search& search);

    // The longest selection, in UTF-16 code units, that the dialog takes as
    // its search text. A key in the single-line search box costs about a
    // microsecond per character it holds (BM_SearchBoxKey: 4 ms at 4096,
    // 18 ms at 16384, 100 ms at 65536); no one means a longer search text,
    // and a whole large document selected would leave the box unanswering.
    static constexpr Pos MaxTakenSelection = 4096;

    // Shows the dialog in a mode with the selection of `source` in its search
    // box, selected, and the focus there. A selection longer than
    // MaxTakenSelection is not taken (nor read): the box keeps its text, all
    // of it selected.
    void open(Mode mode, const TextBox& source);
    // The search box of a mode.
    TextBox& searchBox(Mode mode) const;
    // What the check boxes of a mode's group say.
    SearchOptions optionsOf(Mode mode) const;

    void findClicked();
    void replaceStepClicked();
    void replaceAllClicked();
    // The search text or a check box of a group changed.
    void searchChanged(Mode mode);
    // Told the search text and options as the user changes them.
    std::function<void(const QString& text, SearchOptions options)> onSearchChanged;

    // Enter in a search box starts its group's command.
    void searchBoxKeyPress(Mode mode, int& keyAscii);

    std::unique_ptr<Window> window;

    // The Replace group.
    Label* replaceSearchLabel = nullptr;
    TextBox* replaceSearchBox = nullptr;
    Label* replacementLabel = nullptr;
    TextBox* replacementBox = nullptr;
    CheckBox* replaceIgnoreCase = nullptr;
    CheckBox* replaceRegex = nullptr;
    CheckBox* replaceWholeWord = nullptr;
    Button* replaceStartButton = nullptr;
    Button* replaceCancelButton = nullptr;
    Button* replaceAllButton = nullptr;

    // The Find group, on its frame.
    Frame* findGroup = nullptr;
    Label* findLabel = nullptr;
    TextBox* findBox = nullptr;
    CheckBox* findIgnoreCase = nullptr;
    CheckBox* findRegex = nullptr;
    CheckBox* findWholeWord = nullptr;
    Button* findStartButton = nullptr;
    Button* findCancelButton = nullptr;

private:
    void createReplaceGroup();
    void createFindGroup();
    Label* placeLabel(const QString& caption, const Rect& r, Frame* in);
    TextBox* placeBox(const FontSpec& font, const Rect& r, Frame* in);
    Button* placeButton(const QString& caption, const Rect& r, Frame* in);
    CheckBox* placeCheckBox(const QString& caption, const Rect& r, Frame* in);
    void showGroupOf(Mode mode);

    Search& search_;
};

} // namespace rilo
