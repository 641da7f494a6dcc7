#include "search/Search.h"

#include "editor/Form1.h"
#include "search/TextSearch.h"

namespace rilo {

namespace {
constexpr quint8 NoSearch = 0;
constexpr quint8 StepReplace = 1;
constexpr quint8 Find = 2;
} // namespace

Search::Search(Form1& form) : f(form) {}
Search::~Search() = default;

void Search::kenns() { openDialog(Form4::Mode::Find); }
void Search::chikan() { openDialog(Form4::Mode::Replace); }

void Search::openDialog(Form4::Mode mode) {
    if (!dialog_) {
        dialog_ = std::make_unique<Form4>(f.toolkit, f);
        dialog_->window->onClosed = [this] { retireDialog(); };
    }
    dialog_->open(mode);
}

void Search::closeDialog() {
    if (dialog_)
        dialog_->window->close();
}

void Search::retireDialog() {
    if (!dialog_)
        return;
    retired_.push_back(std::move(dialog_));
    std::weak_ptr<bool> alive = alive_;
    f.toolkit.post([this, alive] {
        if (alive.lock())
            retired_.clear();
    });
}

// A find and the first step of a new step-wise replace never replace: both
// clear kaeflag before their step.
void Search::tann(const QString& mir, qint16 che) {
    closeDialog();
    EditorState& st = f.st;
    st.smode = Find;
    st.sfind = mir;
    st.sche = che;
    st.kaeflag = 0;
    sagasi();
}

void Search::chika(const QString& chi, const QString& kae, qint16 che) {
    closeDialog();
    EditorState& st = f.st;
    st.smode = StepReplace;
    st.sfind = chi;
    st.skae = kae;
    st.sche = che;
    st.kaeflag = 0;
    sagasi();
}

// kaeflag is consumed by every step, replaced or not, and set again only when
// the step selects a match; so a step after one that found nothing replaces
// nothing. The selection must also still be that match, in the same box.
void Search::sagasi() {
    EditorState& st = f.st;
    TextBox& box = f.activeBox();
    if (st.kaeflag == 1) {
        st.kaeflag = 0;
        if (selectionIsPendingMatch())
            box.setSelText(st.skae);
    }
    if (st.smode == NoSearch)
        return;
    const Matcher m(st.sfind, st.sche);
    const Pos at = findInBox(box, box.selStart() + 1, m);
    if (at < 0)
        return;
    box.select(at, m.length());
    if (st.smode == StepReplace) {
        st.kaeflag = 1;
        pending_ = {st.actbox, box.selStart(), box.selLength()};
    }
}

bool Search::selectionIsPendingMatch() const {
    const TextBox& box = f.activeBox();
    return pending_.box == f.st.actbox && box.selStart() == pending_.start &&
           box.selLength() == pending_.length &&
           Matcher(f.st.sfind, f.st.sche).matches(box.selText());
}

// Replace all leaves the search state alone but for kaeflag, which it clears
// so that the next step does not overwrite a match selected before it.
void Search::alchi(const QString& chi, const QString& kae, qint16 che) {
    const Matcher m(chi, che);
    closeDialog();
    f.st.kaeflag = 0;
    replaceAllInBox(f.activeBox(), m, kae);
}

} // namespace rilo
