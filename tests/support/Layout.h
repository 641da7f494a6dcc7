#pragma once

#include "platform/Control.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace rilo {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}
} // namespace rilo

namespace rilo::test {

// What a user sees of where a window's controls lie, checked on the places the
// window gave them rather than on copies of its numbers.

// Less than this is a shared border, not an overlap: a pixel on a screen of
// 96 dots an inch. Designs in twips let neighbours share their edges.
constexpr Twips Pixel = 15;

// A control, named for the messages, at its place in the window's client
// area: one inside a frame is moved by the frame's place.
struct Placed {
    std::string name;
    Rect r;

    // A window, or the screen, at its place.
    Placed(std::string name, const Rect& place) : name(std::move(name)), r(place) {}
    Placed(std::string name, const Control* c, const Control* frame = nullptr)
        : name(std::move(name)), r(c->geometry()) {
        if (frame) {
            r.left += frame->geometry().left;
            r.top += frame->geometry().top;
        }
    }
    Twips right() const { return r.left + r.width; }
    Twips bottom() const { return r.top + r.height; }
};

inline std::ostream& operator<<(std::ostream& os, const Placed& p) {
    os << p.name << " ";
    PrintTo(p.r, &os);
    return os;
}

// No two of the controls cover each other by a pixel or more, across and down.
inline ::testing::AssertionResult noTwoOverlap(const std::vector<Placed>& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Placed &a = controls[i], &b = controls[j];
            const Twips across = std::min(a.right(), b.right()) - std::max(a.r.left, b.r.left);
            const Twips down = std::min(a.bottom(), b.bottom()) - std::max(a.r.top, b.r.top);
            if (across >= Pixel && down >= Pixel)
                return ::testing::AssertionFailure() << a << " overlaps " << b;
        }
    return ::testing::AssertionSuccess();
}

// Each control lies wholly inside a client area of the given size, none of
// it cut off at an edge, and has a size.
inline ::testing::AssertionResult allInside(const std::vector<Placed>& controls, Twips width,
                                            Twips height) {
    for (const Placed& c : controls) {
        if (c.r.width <= 0 || c.r.height <= 0)
            return ::testing::AssertionFailure() << c << " has no size";
        if (c.r.left < 0 || c.r.top < 0 || c.right() > width || c.bottom() > height)
            return ::testing::AssertionFailure()
                   << c << " is not inside the client area of " << width << " x " << height;
    }
    return ::testing::AssertionSuccess();
}

// Each of the inner controls lies on the outer one: a label on a picture.
inline ::testing::AssertionResult allOn(const Placed& outer, const std::vector<Placed>& inner) {
    for (const Placed& c : inner)
        if (c.r.left < outer.r.left || c.r.top < outer.r.top || c.right() > outer.right() ||
            c.bottom() > outer.bottom())
            return ::testing::AssertionFailure() << c << " is not on " << outer;
    return ::testing::AssertionSuccess();
}

// The label names the box: it stands on the box's line, just before it, so
// that it is read first and no other control fits between them.
inline ::testing::AssertionResult besideOnTheLeft(const Placed& label, const Placed& box) {
    constexpr Twips MostGap = 480; // a third of an inch
    const Twips middle = label.r.top + label.r.height / 2;
    if (middle < box.r.top || middle >= box.bottom())
        return ::testing::AssertionFailure() << label << " is not on the line of " << box;
    const Twips gap = box.r.left - label.right();
    if (gap <= -Pixel || gap > MostGap)
        return ::testing::AssertionFailure() << label << " is not just left of " << box;
    return ::testing::AssertionSuccess();
}

// Each control is below the one before it, their edges shared at most.
inline ::testing::AssertionResult inAColumn(const std::vector<Placed>& controls) {
    for (std::size_t i = 1; i < controls.size(); ++i)
        if (controls[i].r.top <= controls[i - 1].bottom() - Pixel)
            return ::testing::AssertionFailure()
                   << controls[i] << " is not below " << controls[i - 1];
    return ::testing::AssertionSuccess();
}

// Each control is to the right of the one before it, their edges shared at most.
inline ::testing::AssertionResult inARow(const std::vector<Placed>& controls) {
    for (std::size_t i = 1; i < controls.size(); ++i)
        if (controls[i].r.left <= controls[i - 1].right() - Pixel)
            return ::testing::AssertionFailure()
                   << controls[i] << " is not right of " << controls[i - 1];
    return ::testing::AssertionSuccess();
}

} // namespace rilo::test
