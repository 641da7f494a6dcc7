/*
 * Implements a window in memory that registers itself with its toolkit on construction and removes
 * itself on destruction, clearing the toolkit's active window if it was this one. The outer
 * geometry and the client size are kept in step through a fixed frame of 120 by 690 twips, and
 * each way of resizing raises onResize. The window owns its controls, and its text boxes share the
 * toolkit's focus and clipboard. typeKey runs the window's key preview and then hands the key to
 * the focused text box.
 */
#include "platform/model/ModelWindow.h"

#include "platform/model/ModelToolkit.h"

#include <algorithm>

namespace rilo {

namespace {
// The outer frame around the client area of a main window: borders, caption
// and menu bar, in twips.
constexpr Twips FrameWidth = 120;
constexpr Twips FrameHeight = 690;
} // namespace

ModelWindow::ModelWindow(ModelToolkit& toolkit, WindowKind kind) : kind(kind), toolkit_(toolkit) {
    toolkit_.windows.push_back(this);
}

ModelWindow::~ModelWindow() {
    auto& w = toolkit_.windows;
    w.erase(std::remove(w.begin(), w.end(), this), w.end());
    if (toolkit_.active == this)
        toolkit_.active = nullptr;
}

ModelFocus* ModelWindow::focus() { return &toolkit_.focus; }

void ModelWindow::setGeometry(const Rect& r) {
    geometry_ = r;
    // For example, 6000 by 4000 gives a client of 5880 by 3310; a frame larger than the window
    // gives 0.
    clientWidth_ = std::max(0, r.width - FrameWidth);
    clientHeight_ = std::max(0, r.height - FrameHeight);
    raiseResize();
}

void ModelWindow::setClientGeometry(const Rect& r) {
    // Half the frame width is on each side and the rest of the height is above the client area. A
    // client at (1000, 1000), 4000 by 3000, gives an outer rect of (940, 370, 4120, 3690).
    geometry_ = {r.left - FrameWidth / 2, r.top - FrameHeight + FrameWidth / 2,
                 r.width + FrameWidth, r.height + FrameHeight};
    clientWidth_ = r.width;
    clientHeight_ = r.height;
    raiseResize();
}

void ModelWindow::moveTo(Twips left, Twips top) {
    // Moving changes only the position and raises no resize.
    geometry_.left = left;
    geometry_.top = top;
}

Rect ModelWindow::workArea() const { return toolkit_.screen; }

void ModelWindow::show() {
    // Only the first show of a window never shown before raises onResize; every show makes it
    // active.
    bool first = !visible_ && showCount == 0;
    visible_ = true;
    ++showCount;
    toolkit_.active = this;
    if (first)
        raiseResize();
}

void ModelWindow::activate() {
    // onActivate is raised only when the window was not active already. Because show makes a
    // window active without raising it, an activate right after show raises nothing.
    const bool again = toolkit_.active != this;
    toolkit_.active = this;
    if (again && onActivate)
        onActivate();
}

bool ModelWindow::isActive() const { return toolkit_.active == this; }

bool ModelWindow::close() {
    int cancel = 0;
    // A handler vetoes the close by setting cancel to non-zero; the window then stays visible and
    // active and onClosed is not raised. A closed window is only hidden and stays in the toolkit's
    // list.
    if (onUnload)
        onUnload(cancel);
    if (cancel != 0)
        return false;
    visible_ = false;
    if (toolkit_.active == this)
        toolkit_.active = nullptr;
    if (onClosed)
        onClosed();
    return true;
}

TextBox& ModelWindow::addTextBox(TextBoxKind, Frame*) {
    controls_.push_back(std::make_unique<ModelTextBox>(focus(), &toolkit_.clipboard_));
    return static_cast<TextBox&>(*controls_.back());
}

void ModelWindow::removeTextBox(TextBox& box) {
    // Focus is cleared before the box is destroyed, so it never points at a freed box.
    if (focus()->focused == &box)
        focus()->focused = nullptr;
    std::erase_if(controls_, [&](const std::unique_ptr<Control>& c) { return c.get() == &box; });
}

ModelTabBar* ModelWindow::tabBar() const {
    for (const auto& c : controls_)
        if (auto* bar = dynamic_cast<ModelTabBar*>(c.get()))
            return bar;
    return nullptr;
}

Timer& ModelWindow::addTimer() {
    timers.push_back(std::make_unique<ModelTimer>());
    return *timers.back();
}

Toolbar& ModelWindow::addToolbar(Twips) {
    toolbars.push_back(std::make_unique<ModelToolbar>());
    return *toolbars.back();
}

StatusBar& ModelWindow::addStatusBar() {
    statusBars.push_back(std::make_unique<ModelStatusBar>());
    return *statusBars.back();
}

// The user's resize sets the client size, and the outer size follows from it plus the frame.
void ModelWindow::resizeClient(Twips width, Twips height) {
    clientWidth_ = width;
    clientHeight_ = height;
    geometry_.width = width + FrameWidth;
    geometry_.height = height + FrameHeight;
    raiseResize();
}

void ModelWindow::minimize() {
    // While minimized, scaleWidth and scaleHeight report 0.
    minimized_ = true;
    raiseResize();
}

void ModelWindow::restore() {
    minimized_ = false;
    raiseResize();
}

void ModelWindow::typeKey(int keyAscii) {
    if (onKeyPress)
        onKeyPress(keyAscii);
    // A key of 0 stops after the preview. Otherwise only the first focused text box found gets the
    // key.
    if (keyAscii == 0)
        return;
    for (auto& c : controls_) {
        if (auto* box = dynamic_cast<ModelTextBox*>(c.get()); box && box->hasFocus()) {
            box->typeKey(keyAscii);
            return;
        }
    }
}

void ModelWindow::raiseResize() {
    if (onResize)
        onResize();
}

} // namespace rilo
