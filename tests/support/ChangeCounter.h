#pragma once

#include "platform/TextBox.h"

#include <functional>

namespace rilo::test {

// Counts the Change events a box raises while the counter lives. Each event
// is passed on to the handler the box had, which the counter puts back when
// it goes.
class ChangeCounter {
public:
    explicit ChangeCounter(TextBox& box) : box_(box), inner_(box.onChange) {
        box_.onChange = [this] {
            ++count_;
            if (inner_)
                inner_();
        };
    }
    ~ChangeCounter() { box_.onChange = inner_; }
    ChangeCounter(const ChangeCounter&) = delete;
    ChangeCounter& operator=(const ChangeCounter&) = delete;

    int count() const { return count_; }
    void reset() { count_ = 0; }

private:
    TextBox& box_;
    std::function<void()> inner_;
    int count_ = 0;
};

// How many Change events the box raised while the action ran.
inline int countChanges(TextBox& box, const std::function<void()>& action) {
    const ChangeCounter counter(box);
    action();
    return counter.count();
}

} // namespace rilo::test
