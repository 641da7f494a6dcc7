#pragma once

#include "platform/Window.h"

#include <algorithm>

namespace rilo {

// Where windows go on the screen. Every place is an outer frame in twips, and
// every area a screen's work area (Window::workArea).

// The place of a window that has none stored: two thirds of the area each
// way, in its middle, room for a page of text at any screen size.
constexpr Rect starterPlace(const Rect& area) {
    const Twips width = area.width * 2 / 3;
    const Twips height = area.height * 2 / 3;
    return {area.left + (area.width - width) / 2, area.top + (area.height - height) / 2, width,
            height};
}

// The place moved, and cut to the area's size where it is larger, so that the
// whole window lies on the area. A place already on it stays as it is; an
// area of no size (no screen known) moves nothing.
constexpr Rect keptOn(const Rect& area, Rect place) {
    if (area.width <= 0 || area.height <= 0)
        return place;
    place.width = std::min(place.width, area.width);
    place.height = std::min(place.height, area.height);
    place.left = std::clamp(place.left, area.left, area.left + area.width - place.width);
    place.top = std::clamp(place.top, area.top, area.top + area.height - place.height);
    return place;
}

// Where on its owner a secondary window opens.
enum class OverOwner {
    Middle,   // a dialog: in the middle of the owner
    RightTop, // a palette: at the owner's right edge, below its menus and toolbar
};

// The place of a window of the given size over its owner's place, kept on the area.
constexpr Rect placedOver(const Rect& owner, Twips width, Twips height, OverOwner where,
                          const Rect& area) {
    // Below the caption, the menu bar and the toolbar of a main window, and
    // clear of its right border and scroll bar.
    constexpr Twips BelowToolbar = 1200;
    constexpr Twips ClearOfRightEdge = 480;
    Rect r{0, 0, width, height};
    if (where == OverOwner::Middle) {
        r.left = owner.left + (owner.width - width) / 2;
        r.top = owner.top + (owner.height - height) / 2;
    } else {
        r.left = owner.left + owner.width - width - ClearOfRightEdge;
        r.top = owner.top + BelowToolbar;
    }
    return keptOn(area, r);
}

// Moves a secondary window over its owner, keeping its size.
inline void openOver(Window& window, const Window& owner, OverOwner where) {
    const Rect size = window.geometry();
    const Rect r = placedOver(owner.geometry(), size.width, size.height, where, owner.workArea());
    window.moveTo(r.left, r.top);
}

} // namespace rilo
