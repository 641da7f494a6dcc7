#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace rilo::qt {

// Hands SIGTERM and SIGHUP to the event loop: the handler only writes the
// signal's number to a pipe, and a socket notifier on the pipe's other end
// calls onSignal from the loop, where any code may run. One at a time; the
// signals' default action comes back when it goes.
class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up; the signals then
    // keep their default action.
    bool installed() const { return installed_; }

private:
    void readSignals();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
    bool installed_ = false;
};

// Ends the program with `code` once the handler running now returns. From
// the main event loop, exec() returns and everything is torn down as at any
// end. Inside a nested loop (a modal dialog's, waiting for an answer) the
// process ends at once: ending that loop would make the code waiting on it
// go on with an answer the user never gave.
void endProgram(int code);

} // namespace rilo::qt
