#include "platform/qt/TerminationSignals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace rilo::qt {
namespace {

// Runs the event loop until `done` or a few seconds have passed.
template <typename Done> bool processEventsUntil(Done done) {
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// The signals reach the handler from the event loop, never from inside the
// signal handler, and the program goes on running.
TEST(TerminationSignalsTest, EachSignalReachesTheHandlerFromTheEventLoop) {
    std::vector<int> seen;
    TerminationSignals caught([&](int signal) { seen.push_back(signal); });
    ASSERT_TRUE(caught.installed());

    for (const int signal : {SIGTERM, SIGHUP}) {
        seen.clear();
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_TRUE(seen.empty()) << "handled inside the signal handler";
        EXPECT_TRUE(processEventsUntil([&] { return !seen.empty(); }));
        EXPECT_EQ(seen, std::vector<int>{signal});
    }

    // Two that come before the loop runs are one request.
    seen.clear();
    ::raise(SIGTERM);
    ::raise(SIGHUP);
    EXPECT_TRUE(processEventsUntil([&] { return !seen.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 1u);
}

TEST(TerminationSignalsTest, TheDefaultActionComesBackWhenItGoes) {
    {
        TerminationSignals caught([](int) {});
    }
    for (const int signal : {SIGTERM, SIGHUP}) {
        struct sigaction action {};
        ASSERT_EQ(::sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL);
    }
}

} // namespace
} // namespace rilo::qt
