#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace rilo {

// A program the editor runs and talks to: started directly with an argument
// list (no shell reads the path or the arguments), its standard output and
// errors merged and handed over as they come, its standard input written on
// request. The events are raised from the event loop, never inside start.
class Process {
public:
    virtual ~Process() = default;
    virtual void start(const QString& program, const QStringList& arguments,
                       const QString& folder) = 0;
    virtual bool running() const = 0;
    virtual void write(const QByteArray& bytes) = 0;
    // Ends the program at once; onFinished follows.
    virtual void kill() = 0;

    std::function<void(const QByteArray& bytes)> onOutput;
    // exitCode is -1 when the program could not start or was killed.
    std::function<void(int exitCode)> onFinished;
    // Raised instead of onFinished when the program could not be started.
    std::function<void(const QString& reason)> onFailedToStart;
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    virtual std::unique_ptr<Process> create() = 0;
    // The program of that name on the PATH; empty when there is none.
    virtual QString findOnPath(const QString& name) const = 0;
};

} // namespace rilo
