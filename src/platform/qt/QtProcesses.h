/*
 * Qt versions of the platform's process interfaces: QtProcess wraps one QProcess, and
 * QtProcessRunner creates them and finds programs on the PATH.
 */
#pragma once

#include "platform/Processes.h"

#include <QProcess>

namespace rilo::qt {

class QtProcess : public Process {
public:
    QtProcess();
    // A program still running is ended with its process.
    ~QtProcess() override;
    void start(const QString& program, const QStringList& arguments,
               const QString& folder) override;
    // Also true while the program is still starting, not only while it runs.
    bool running() const override { return process_.state() != QProcess::NotRunning; }
    void write(const QByteArray& bytes) override { process_.write(bytes); }
    void kill() override;

private:
    QProcess process_;
};

class QtProcessRunner : public ProcessRunner {
public:
    std::unique_ptr<Process> create() override { return std::make_unique<QtProcess>(); }
    // Returns an empty string when no executable of that name is found.
    QString findOnPath(const QString& name) const override;
};

} // namespace rilo::qt
