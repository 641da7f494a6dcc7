#include "search/Search.h"

#include "search/TextSearch.h"

namespace rilo {

// A find and the first step of a new step-wise replace never replace: both
// clear the pending replacement before their step.
void Search::find(const QString& searchText, bool ignoreCase) {
    state_.mode = SearchMode::Find;
    state_.searchText = searchText;
    state_.ignoreCase = ignoreCase;
    state_.replacePending = false;
    findNext();
}

void Search::replaceStep(const QString& searchText, const QString& replacement, bool ignoreCase) {
    state_.mode = SearchMode::StepReplace;
    state_.searchText = searchText;
    state_.replacement = replacement;
    state_.ignoreCase = ignoreCase;
    state_.replacePending = false;
    findNext();
}

// The pending replacement is consumed by every step, replaced or not, and set
// again only when the step selects a match; so a step after one that found
// nothing replaces nothing. The selection must also still be that match, in
// the same box.
// Every search is run on the text as committed: it starts from the caret,
// which may stand inside text an input method is composing.
void Search::findNext() {
    TextBox& box = currentBox();
    box.commitComposition();
    if (state_.replacePending) {
        state_.replacePending = false;
        if (selectionIsPendingMatch())
            box.setSelText(state_.replacement);
    }
    if (state_.mode == SearchMode::None)
        return;
    const Matcher m(state_.searchText, state_.ignoreCase);
    const Pos at = findInBox(box, box.selStart() + 1, m);
    if (at < 0)
        return;
    box.select(at, m.length());
    if (state_.mode == SearchMode::StepReplace) {
        state_.replacePending = true;
        pending_ = {&box, box.selStart(), box.selLength()};
    }
}

bool Search::selectionIsPendingMatch() const {
    const TextBox& box = currentBox();
    return pending_.box == &box && box.selStart() == pending_.start &&
           box.selLength() == pending_.length &&
           Matcher(state_.searchText, state_.ignoreCase).matches(box.selText());
}

// Replace all leaves the search state alone but for the pending replacement,
// which it clears so that the next step does not overwrite a match selected
// before it.
void Search::replaceAll(const QString& searchText, const QString& replacement, bool ignoreCase) {
    state_.replacePending = false;
    currentBox().commitComposition();
    replaceAllInBox(currentBox(), Matcher(searchText, ignoreCase), replacement);
}

} // namespace rilo
