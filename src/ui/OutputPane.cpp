/*
 * Shows a running program's output in a list, with an input line and a stop button below it.
 * appendLines only queues lines and arms a 100 ms timer, and flush moves the queue into the list.
 * lineCount, line and selectLine read list and queue as one sequence, list first. Clicks, input
 * and stop are passed on through callbacks that may be unset.
 */
#include "ui/OutputPane.h"

#include "platform/Types.h"

namespace rilo {

namespace {
constexpr Twips InputHeight = 330;
constexpr Twips StopWidth = 1100;
constexpr int FlushMilliseconds = 100;
} // namespace

OutputPane::OutputPane(Window& window)
    : list(window.addListBox()), input(window.addTextBox(TextBoxKind::SingleLine)),
      stopButton(window.addButton()), timer(window.addTimer()) {
    list.setAccessibleName(QStringLiteral("出力"));
    input.setAccessibleName(QStringLiteral("プログラムへの入力"));
    stopButton.setCaption(QStringLiteral("中止"));
    stopButton.setAccessibleName(QStringLiteral("中止"));
    // The pane stays hidden until reveal, with stop and input disabled.
    for (Control* c : std::initializer_list<Control*>{&list, &input, &stopButton})
        c->setVisible(false);
    setRunning(false, false);
    timer.setInterval(FlushMilliseconds);
    timer.setEnabled(false);
    timer.onTimer = [this] { flush(); };
    list.onClick = [this] {
        if (list.listIndex() >= 0 && onLinePicked)
            onLinePicked(list.listIndex());
    };
    // A click, a click on the selected line and activation all report the same line; an index
    // below 0 means none is selected.
    list.onClickSelected = list.onClick;
    list.onActivate = list.onClick;
    stopButton.onClick = [this] {
        if (onStop)
            onStop();
    };
    input.onKeyPress = [this](int& key) {
        if (key != keys::Enter)
            return;
        key = 0;
        const QString text = input.text();
        input.setText(QString());
        if (onInput)
            onInput(text);
    };
}

void OutputPane::clear() {
    pending_.clear();
    list.clear();
}

void OutputPane::reveal() {
    const bool wasShown = shown();
    for (Control* c : std::initializer_list<Control*>{&list, &input, &stopButton})
        c->setVisible(true);
    if (!wasShown && onRevealed)
        onRevealed();
}

void OutputPane::appendLines(const QStringList& lines) {
    // The queue is cut to MaxLines at once, so 10,500 queued lines lose their first 500.
    pending_ << lines;
    // What would be dropped at the next flush is not kept waiting either.
    if (pending_.size() > MaxLines)
        pending_.remove(0, pending_.size() - MaxLines);
    // Enabling the timer again would start its count afresh: the lines of a
    // program that never pauses would then never be shown.
    if (!timer.enabled())
        timer.setEnabled(true);
}

void OutputPane::flush() {
    timer.setEnabled(false);
    if (pending_.isEmpty())
        return;
    list.addItems(pending_);
    // The list is cut only once it passes 11,000 lines, and then back to 10,000, so at 11,001
    // lines the first 1,001 go.
    pending_.clear();
    // Dropping in steps keeps the front removals rare.
    if (list.count() > MaxLines + MaxLines / 10)
        list.removeFirst(list.count() - MaxLines);
    // Only scrolls when no line is selected; with a selection the view is left as it is.
    if (list.listIndex() < 0)
        list.scrollToBottom();
}

int OutputPane::lineCount() const { return list.count() + int(pending_.size()); }

QString OutputPane::line(int index) const {
    if (index < list.count())
        return list.item(index);
    // An index past both list and queue gives an empty string, as QList::value does.
    return pending_.value(index - list.count());
}

void OutputPane::selectLine(int index) {
    // Flushing first moves a queued line into the list, so that its index can be selected.
    flush();
    list.setListIndex(index);
    list.setFocus();
}

void OutputPane::setRunning(bool running, bool takesInput) {
    // The keyboard stays in the pane, on the output, when input ends.
    if (!takesInput && input.hasFocus())
        list.setFocus();
    stopButton.setEnabled(running);
    input.setEnabled(takesInput);
    if (takesInput)
        input.setFocus();
}

void OutputPane::place(Twips top, Twips width) {
    // height_ covers both the list and the input row, so at the default 2400 the list is 2070
    // high. A width under 1100 leaves the input no width and puts the stop button at the left
    // edge.
    const Twips listHeight = std::max<Twips>(height_ - InputHeight, 0);
    list.setGeometry({0, top, width, listHeight});
    input.setGeometry({0, top + listHeight, std::max<Twips>(width - StopWidth, 0), InputHeight});
    stopButton.setGeometry(
        {std::max<Twips>(width - StopWidth, 0), top + listHeight, StopWidth, InputHeight});
}

} // namespace rilo
