#include "search/Search.h"

#include "search/PatternReplace.h"
#include "search/TextSearch.h"
#include "text/Utf8.h"

namespace rilo {

void Search::setState(SearchMode mode, const QString& searchText, SearchOptions options) {
    state_.mode = mode;
    state_.searchText = searchText;
    state_.ignoreCase = options.ignoreCase;
    state_.regex = options.regex;
    state_.wholeWord = options.wholeWord;
}

SearchOptions Search::options() const {
    return {state_.ignoreCase, state_.regex, state_.wholeWord};
}

// A find and the first step of a new step-wise replace never replace: both
// clear the pending replacement before their step.
void Search::find(const QString& searchText, SearchOptions options) {
    setState(SearchMode::Find, searchText, options);
    state_.replacePending = false;
    findNext();
}

void Search::replaceStep(const QString& searchText, const QString& replacement,
                         SearchOptions options) {
    setState(SearchMode::StepReplace, searchText, options);
    state_.replacement = replacement;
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
            box.setSelText(usesPattern() ? pending_.replacement : state_.replacement);
    }
    if (state_.mode == SearchMode::None)
        return;
    if (usesPattern()) {
        findNextPattern(box);
        return;
    }
    const Matcher m(state_.searchText, state_.ignoreCase);
    const Pos at = findInBox(box, box.selStart() + 1, m);
    if (at < 0)
        return;
    box.select(at, m.length());
    if (state_.mode == SearchMode::StepReplace) {
        state_.replacePending = true;
        pending_ = {&box, box.selStart(), box.selLength(), {}, {}};
    }
}

// A match is as long as the expression makes it, and may be empty; the
// replacement of a step is made from the groups of the match it selected.
void Search::findNextPattern(TextBox& box) {
    const SearchPattern* p = pattern();
    if (!p)
        return;
    const Pos from = box.selStart() + 1;
    if (from > box.length())
        return;
    const QByteArrayView text = box.utf8();
    MatchProblem trouble = MatchProblem::None;
    const auto m = p->match(text, box.toByte(from), &trouble);
    if (trouble != MatchProblem::None)
        problem(searchMessages::runAway());
    if (!m)
        return;
    const QByteArray with = state_.mode == SearchMode::StepReplace
                                ? p->expand(state_.replacement.toUtf8(), text, *m, box.lineEnd())
                                : QByteArray();
    const QString matched = utf8::decode(text.sliced(m->start, m->end - m->start));
    const Pos start = box.toUtf16(m->start);
    box.select(start, box.toUtf16(m->end) - start);
    if (state_.mode == SearchMode::StepReplace) {
        state_.replacePending = true;
        pending_ = {&box, box.selStart(), box.selLength(), matched, utf8::decode(with)};
    }
}

const SearchPattern* Search::pattern() {
    if (!pattern_ || patternText_ != state_.searchText || !(patternOptions_ == options())) {
        QString error;
        pattern_ = SearchPattern::compile(state_.searchText, options(), &error);
        patternText_ = state_.searchText;
        patternOptions_ = options();
        if (!pattern_)
            problem(error);
    }
    return pattern_.get();
}

void Search::problem(const QString& message) const {
    if (onProblem)
        onProblem(message);
}

bool Search::selectionIsPendingMatch() const {
    const TextBox& box = currentBox();
    if (pending_.box != &box || box.selStart() != pending_.start ||
        box.selLength() != pending_.length)
        return false;
    if (usesPattern())
        return box.selText() == pending_.matched;
    return Matcher(state_.searchText, state_.ignoreCase).matches(box.selText());
}

// Replace all leaves the search state alone but for the pending replacement,
// which it clears so that the next step does not overwrite a match selected
// before it.
void Search::replaceAll(const QString& searchText, const QString& replacement,
                        SearchOptions options) {
    state_.replacePending = false;
    TextBox& box = currentBox();
    box.commitComposition();
    if (!options.regex && !options.wholeWord) {
        replaceAllInBox(box, Matcher(searchText, options.ignoreCase), replacement);
        return;
    }
    QString error;
    const auto p = SearchPattern::compile(searchText, options, &error);
    if (!p) {
        problem(error);
        return;
    }
    const PatternReplace plan =
        planPatternReplace(*p, box.utf8(), replacement.toUtf8(), box.lineEnd());
    if (plan.problem != MatchProblem::None) {
        problem(searchMessages::runAway());
        return;
    }
    if (plan.count > 0)
        box.replaceUtf8(plan.start, plan.end, plan.with);
}

} // namespace rilo
