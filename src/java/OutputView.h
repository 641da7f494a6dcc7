#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace rilo {

// Where the compiler's and the program's output is shown: a list of lines,
// one of which may be selected, a line to type the program's input, and a
// button that stops what runs.
class OutputView {
public:
    virtual ~OutputView() = default;
    virtual void clear() = 0;
    // Shows the view (it stays hidden until first used).
    virtual void reveal() = 0;
    virtual void appendLines(const QStringList& lines) = 0;
    // Shows what is waiting to be appended.
    virtual void flush() = 0;
    virtual int lineCount() const = 0;
    virtual QString line(int index) const = 0;
    virtual void selectLine(int index) = 0;
    // Something runs (the stop button is on); it takes input (the input line is on).
    virtual void setRunning(bool running, bool takesInput) = 0;

    // The user picked a line, typed a line of input, or asked to stop.
    std::function<void(int index)> onLinePicked;
    std::function<void(const QString& text)> onInput;
    std::function<void()> onStop;
};

} // namespace rilo
