#pragma once

#include "java/OutputView.h"
#include "platform/Window.h"

#include <algorithm>

namespace rilo {

// The output pane below the editing boxes: the list of output lines, the
// line for the program's input and the stop button. Lines come in batches
// on a timer, so a program that prints without end leaves the window
// responsive; only the last MaxLines are kept.
class OutputPane : public OutputView {
public:
    static constexpr int MaxLines = 10000;
    static constexpr Twips DefaultHeight = 2400;
    static constexpr Twips MinHeight = 900;

    explicit OutputPane(Window& window);

    void clear() override;
    void reveal() override;
    void appendLines(const QStringList& lines) override;
    void flush() override;
    int lineCount() const override;
    QString line(int index) const override;
    void selectLine(int index) override;
    void setRunning(bool running, bool takesInput) override;

    bool shown() const { return list.visible(); }
    Twips height() const { return height_; }
    void setHeight(Twips h) { height_ = std::max(h, MinHeight); }
    // Places the pane across the client area, its top at top.
    void place(Twips top, Twips width);

    // After the pane first shows, so the window makes room for it.
    std::function<void()> onRevealed;

    ListBox& list;
    TextBox& input;
    Button& stopButton;
    Timer& timer;

private:
    QStringList pending_;
    Twips height_ = DefaultHeight;
};

} // namespace rilo
