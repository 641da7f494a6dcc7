#pragma once

#include "platform/TextBox.h"

#include <array>

namespace rilo {

// The editor's two editing boxes: the plain one, which scrolls sideways, and
// the one that wraps lines at the right edge. The wrap mode decides which of
// them is shown and takes the user's typing: the active one.
class EditingBoxes {
public:
    EditingBoxes(TextBox& plain, TextBox& wrapped) : boxes_{&plain, &wrapped} {}

    TextBox& plain() const { return *boxes_[0]; }
    TextBox& wrapped() const { return *boxes_[1]; }
    TextBox& active() const { return *boxes_[activeIndex()]; }
    TextBox& inactive() const { return *boxes_[1 - activeIndex()]; }

    bool wrapOn() const { return wrapOn_; }
    void setWrapOn(bool on) { wrapOn_ = on; }
    // 0 for the plain box, 1 for the wrapped one, as the settings file stores it.
    int activeIndex() const { return wrapOn_ ? 1 : 0; }

    // Both boxes, for what they always share (font, colours).
    const std::array<TextBox*, 2>& both() const { return boxes_; }

private:
    std::array<TextBox*, 2> boxes_;
    bool wrapOn_ = false;
};

} // namespace rilo
