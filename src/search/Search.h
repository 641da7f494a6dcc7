#pragma once

#include "search/SearchPattern.h"
#include "workspace/Workspace.h"

#include <QString>
#include <functional>
#include <memory>

namespace rilo {

// What the last search command asked for, which the search step repeats.
enum class SearchMode : quint8 { None = 0, StepReplace = 1, Find = 2 };

struct SearchState {
    SearchMode mode = SearchMode::None;
    QString searchText;
    QString replacement;
    bool ignoreCase = false;
    bool regex = false;
    bool wholeWord = false;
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

    void find(const QString& searchText, bool ignoreCase) {
        find(searchText, SearchOptions{ignoreCase});
    }
    void replaceStep(const QString& searchText, const QString& replacement, bool ignoreCase) {
        replaceStep(searchText, replacement, SearchOptions{ignoreCase});
    }
    void replaceAll(const QString& searchText, const QString& replacement, bool ignoreCase) {
        replaceAll(searchText, replacement, SearchOptions{ignoreCase});
    }
    void find(const QString& searchText, SearchOptions options);
    void replaceStep(const QString& searchText, const QString& replacement, SearchOptions options);
    void replaceAll(const QString& searchText, const QString& replacement, SearchOptions options);
    // One step: replaces the match that the previous step of a step-wise
    // replace selected, then selects the next match.
    void findNext();

    const SearchState& state() const { return state_; }

    // Told why a search did nothing: an expression with an error, or one
    // that ran into the engine's limits.
    std::function<void(const QString& message)> onProblem;

private:
    // Where a step of a step-wise replace left its selected match.
    struct SelectedMatch {
        // Only compared, never followed: the box may be gone.
        const TextBox* box = nullptr;
        Pos start = 0;
        Pos length = 0;
        // For a pattern: the matched text and what it becomes.
        QString matched;
        QString replacement;
    };

    bool selectionIsPendingMatch() const;
    void setState(SearchMode mode, const QString& searchText, SearchOptions options);
    SearchOptions options() const;
    bool usesPattern() const { return state_.regex || state_.wholeWord; }
    // The state's pattern, compiled once for each search text and options;
    // null, with the problem told, when the expression is wrong.
    const SearchPattern* pattern();
    void findNextPattern(TextBox& box);
    void problem(const QString& message) const;

    TextBox& currentBox() const { return workspace_.current().box(); }

    Workspace& workspace_;
    SearchState state_;
    SelectedMatch pending_;
    std::shared_ptr<const SearchPattern> pattern_;
    QString patternText_;
    SearchOptions patternOptions_;
};

} // namespace rilo
