#pragma once

#include "platform/TextBox.h"

#include <QString>

namespace rilo::test {

// A text with its caret or selection drawn in: "ab|c" has the caret at 2,
// "a[bc]d" selects "bc". Lets a table show a box's state at a glance.
struct DrawnText {
    QString text;
    Pos start = 0;
    Pos length = 0;

    static DrawnText parse(const char* drawn) {
        const QString s = QString::fromUtf8(drawn);
        const auto open = s.indexOf(u'[');
        if (open >= 0) {
            const auto close = s.indexOf(u']');
            return {s.left(open) + s.mid(open + 1, close - open - 1) + s.mid(close + 1), open,
                    close - open - 1};
        }
        const auto bar = s.indexOf(u'|');
        return {s.left(bar) + s.mid(bar + 1), bar, 0};
    }

    static DrawnText of(const TextBox& box) {
        return {box.text(), box.selStart(), box.selLength()};
    }

    void placeIn(TextBox& box) const {
        box.setText(text);
        box.setSelStart(start);
        box.setSelLength(length);
    }

    // The state drawn back, for readable failure messages.
    QString drawn() const {
        if (length > 0)
            return text.left(start) + u'[' + text.mid(start, length) + u']' +
                   text.mid(start + length);
        return text.left(start) + u'|' + text.mid(start);
    }
};

} // namespace rilo::test
