#include "platform/qt/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace rilo::qt {

namespace {

constexpr int Caught[] = {SIGTERM, SIGHUP};

// The pipe's ends; the handler sees only the writing one.
int readEnd = -1;
volatile sig_atomic_t writeEnd = -1;

extern "C" void noteSignal(int signal) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal still to be read: one is enough.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)) {
    int ends[2];
    if (writeEnd != -1 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd = ends[0];
    writeEnd = ends[1];
    notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readSignals(); });
    for (const int signal : Caught)
        setHandler(signal, noteSignal);
    installed_ = true;
}

TerminationSignals::~TerminationSignals() {
    if (!installed_)
        return;
    for (const int signal : Caught)
        setHandler(signal, SIG_DFL);
    delete notifier_;
    ::close(readEnd);
    ::close(writeEnd);
    readEnd = -1;
    writeEnd = -1;
}

void TerminationSignals::readSignals() {
    // Signals that came together are one request to end.
    unsigned char numbers[16];
    if (::read(readEnd, numbers, sizeof numbers) <= 0)
        return;
    // One that comes while the first is handled waits until the handler has
    // returned, and is then one more request.
    notifier_->setEnabled(false);
    onSignal_(numbers[0]);
    notifier_->setEnabled(true);
}

void endProgram(int code) {
    if (QThread::currentThread()->loopLevel() > 1)
        ::_exit(code);
    QCoreApplication::exit(code);
}

} // namespace rilo::qt
