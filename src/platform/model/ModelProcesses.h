#pragma once

#include "platform/Processes.h"

#include <QList>
#include <QSet>

namespace rilo {

// A process that runs nothing: it records how it was started and what was
// written to it; a test raises its output and its end.
class ModelProcess : public Process {
public:
    void start(const QString& p, const QStringList& args, const QString& dir) override {
        program = p;
        arguments = args;
        folder = dir;
        running_ = true;
    }
    bool running() const override { return running_; }
    void write(const QByteArray& bytes) override { written += bytes; }
    void kill() override {
        killed = true;
        finish(-1);
    }

    void output(const QByteArray& bytes) {
        if (onOutput)
            onOutput(bytes);
    }
    void finish(int exitCode) {
        if (!running_)
            return;
        running_ = false;
        if (onFinished)
            onFinished(exitCode);
    }
    void failToStart(const QString& reason) {
        running_ = false;
        if (onFailedToStart)
            onFailedToStart(reason);
    }

    QString program, folder;
    QStringList arguments;
    QByteArray written;
    bool killed = false;

private:
    bool running_ = false;
};

// Keeps every process it creates, for tests to drive; the programs on the
// PATH are the ones a test puts in `onPath`.
class ModelProcessRunner : public ProcessRunner {
public:
    std::unique_ptr<Process> create() override {
        auto p = std::make_unique<ModelProcess>();
        created << p.get();
        return p;
    }
    QString findOnPath(const QString& name) const override {
        return onPath.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    }
    // Only valid while the one who asked for it keeps it.
    ModelProcess& last() { return *created.last(); }

    QList<ModelProcess*> created;
    QSet<QString> onPath{QStringLiteral("javac"), QStringLiteral("java")};
};

} // namespace rilo
