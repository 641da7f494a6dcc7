#pragma once

#include "workspace/Workspace.h"

#include <QString>

namespace rilo {

// What the last search command asked for, which the search step repeats.
enum class SearchMode : quint8 { None = 0, StepReplace = 1, Find = 2 };

struct SearchState {
    SearchMode mode = SearchMode::None;
    QString searchText;
    QString replacement;
    bool ignoreCase = false;
    // The previous step of a step-wise replace selected a match, which the
    // next step replaces.
    bool replacePending = false;
};

// Find, step-wise replace and replace all in the current document's box. Each
// command starts from the caret; the search step (Ctrl+N) repeats the last
// find or replace.
class Search {
public:
    explicit Search(Workspace& workspace) : workspace_(workspace) {}

    void find(const QString& searchText, bool ignoreCase);
    void replaceStep(const QString& searchText, const QString& replacement, bool ignoreCase);
    void replaceAll(const QString& searchText, const QString& replacement, bool ignoreCase);
    // One step: replaces the match that the previous step of a step-wise
    // replace selected, then selects the next match.
    void findNext();

    const SearchState& state() const { return state_; }

private:
    // Where a step of a step-wise replace left its selected match.
    struct SelectedMatch {
        // Only compared, never followed: the box may be gone.
        const TextBox* box = nullptr;
        Pos start = 0;
        Pos length = 0;
    };

    bool selectionIsPendingMatch() const;

    TextBox& currentBox() const { return workspace_.current().box(); }

    Workspace& workspace_;
    SearchState state_;
    SelectedMatch pending_;
};

} // namespace rilo
