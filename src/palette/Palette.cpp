#include "palette/Palette.h"

#include "editor/Form1.h"
#include "palette/Form2.h"
#include "palette/Form3.h"

#include <algorithm>

namespace rilo {

namespace {
bool isSlot(int oin) { return oin >= 0 && oin < EditorState::Slots; }
} // namespace

Palette::Palette(Form1& form) : f(form) {}
Palette::~Palette() = default;

// A window that closes by its close box or by its own code goes away once
// control is back in the event loop: it is still inside its own event here.
template <class W> void Palette::watchClosing(std::unique_ptr<W>& owner) {
    owner->window->onClosed = [this, &owner] {
        std::shared_ptr<W> closed(std::move(owner));
        f.toolkit.post([closed]() mutable { closed.reset(); });
    };
}

template <class W> void Palette::dismiss(std::unique_ptr<W>& owner) {
    if (owner)
        owner->window->close();
}

Form2& Palette::ensurePaletteWindow() {
    if (!form2_) {
        form2_ = std::make_unique<Form2>(f);
        watchClosing(form2_);
    }
    return *form2_;
}

void Palette::showtool() {
    Form2& w = ensurePaletteWindow();
    for (int i = 0; i < EditorState::Slots; ++i)
        w.Command1[i]->setCaption(f.st.btba[i]);
    w.window->show();
    w.window->activate();
}

void Palette::tsaku() { dismiss(form2_); }

void Palette::tcha() {
    if (form3_) {
        form3_->window->activate();
        return;
    }
    form3_ = std::make_unique<Form3>(f);
    watchClosing(form3_);
    form3_->Form_Load();
    form3_->show();
}

void Palette::closeWindows() {
    dismiss(form2_);
    dismiss(form3_);
}

void Palette::inser(int oin) {
    if (!isSlot(oin))
        return;
    const EditorState& st = f.st;
    TextBox& box = f.activeBox();
    const Pos n = box.selLength();
    box.setSelText(st.btxsa[oin] + box.selText() + st.btxea[oin]);
    // The Change handlers have run by now and may have moved the caret; the
    // back-off counts from where it stands. A back-off from a hand-edited
    // settings file may point outside the text: the caret goes to the nearer end.
    const Pos p = box.selStart();
    box.setSelStart(std::clamp<Pos>(p - st.btpa[oin] - n - st.btxea[oin].size(), 0, box.length()));
    f.window->activate();
    box.setFocus();
}

void Palette::btin(const QString& btxs, const QString& btxe, const QString& btb, Pos btp, int oin) {
    if (!isSlot(oin))
        return;
    EditorState& st = f.st;
    st.btxsa[oin] = btxs;
    st.btxea[oin] = btxe;
    st.btba[oin] = btb;
    st.btpa[oin] = btp;
    ensurePaletteWindow().Command1[oin]->setCaption(st.btba[oin]);
}

void Palette::chaq(int oin) {
    if (!form3_ || !isSlot(oin))
        return;
    const EditorState& st = f.st;
    form3_->Text1[0]->setText(st.btxsa[oin]);
    form3_->Text1[1]->setText(st.btxea[oin]);
    form3_->Text2->setText(st.btba[oin]);
    const Pos length = st.btxsa[oin].size();
    form3_->Text1[0]->setSelStart(std::clamp<Pos>(length - st.btpa[oin], 0, length));
}

} // namespace rilo
