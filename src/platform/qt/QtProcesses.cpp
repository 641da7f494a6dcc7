/*
 * Runs a child program through one QProcess per QtProcess and relays its events to the callbacks
 * onOutput, onFinished and onFailedToStart, each of which may be left empty. QtProcessRunner looks
 * a program up on the PATH.
 */
#include "platform/qt/QtProcesses.h"

#include <QStandardPaths>

namespace rilo::qt {

QtProcess::QtProcess() {
    // Standard error is merged into standard output, so onOutput receives both in the order they
    // arrive.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] {
        if (onOutput)
            onOutput(process_.readAllStandardOutput());
    });
    QObject::connect(&process_, &QProcess::finished, [this](int code, QProcess::ExitStatus how) {
        // Output that came with the end is handed over before it.
        const QByteArray rest = process_.readAllStandardOutput();
        if (!rest.isEmpty() && onOutput)
            onOutput(rest);
        if (onFinished)
            onFinished(how == QProcess::NormalExit ? code : -1);
    });
    QObject::connect(&process_, &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && onFailedToStart)
            onFailedToStart(process_.errorString());
    });
}

QtProcess::~QtProcess() {
    // The callbacks are cleared first, so the kill below and the signals it raises call back into
    // no owner while the process is being destroyed; the wait is at most two seconds.
    onOutput = nullptr;
    onFinished = nullptr;
    onFailedToStart = nullptr;
    if (running()) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

void QtProcess::start(const QString& program, const QStringList& arguments, const QString& folder) {
    process_.setWorkingDirectory(folder);
    // ReadWrite keeps the program's standard input open, so write() can feed it.
    process_.start(program, arguments, QIODevice::ReadWrite);
}

void QtProcess::kill() {
    if (running())
        process_.kill();
}

QString QtProcessRunner::findOnPath(const QString& name) const {
    return QStandardPaths::findExecutable(name);
}

} // namespace rilo::qt
