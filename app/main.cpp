#include "platform/AtomicFile.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/TerminationSignals.h"
#include "settings/SettingsFile.h"
#include "ui/Application.h"
#include "ui/CommandLine.h"

#include "Version.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

QStringList argumentsAfterProgramName(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

// Prints the answer or the complaint; true when it reached its stream.
bool print(const QString& text, std::FILE* stream) {
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) ==
               size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}

// For the benchmarks: with RILO_LOOP_PROBE naming a file, a timer due every
// 5 ms notes how late it fires; each round of the event loop longer than
// 20 ms adds a line "end_ms round_ms" to the file (end_ms: the wall clock
// in milliseconds since the epoch, when the round ended).
void startLoopProbe(QObject* parent) {
    const QString path = qEnvironmentVariable("RILO_LOOP_PROBE");
    if (path.isEmpty())
        return;
    auto* timer = new QTimer(parent);
    timer->setTimerType(Qt::PreciseTimer);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, parent, [path, clock] {
        const qint64 round = clock->restart();
        if (round <= 20)
            return;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append))
            f.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' +
                    QByteArray::number(round) + '\n');
    });
    timer->start(5);
}

} // namespace

int main(int argc, char** argv) {
    // The command line is read before Qt sees it, so that --help and
    // --version answer without a display, and so that Qt takes no file name
    // for one of its own options (it would take "-- -reverse" for -reverse).
    const rilo::CommandLine line = rilo::readCommandLine(argumentsAfterProgramName(argc, argv));
    switch (line.action) {
    case rilo::CommandLine::Action::Answer: return print(line.output, stdout) ? 0 : 1;
    case rilo::CommandLine::Action::Refuse:
        print(line.output, stderr);
        return rilo::CommandLine::UsageError;
    case rilo::CommandLine::Action::Edit: break;
    }

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("rilo-html"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(rilo::version::major)
                                            .arg(rilo::version::minor)
                                            .arg(rilo::version::revision));
    QApplication::setQuitOnLastWindowClosed(false);
    // One editor a user and display: a later start hands its files to it,
    // shows nothing and ends.
    rilo::qt::SingleInstance instance(rilo::qt::SingleInstance::socketPathForThisSession());
    if (instance.start(line.files) == rilo::qt::SingleInstance::Outcome::HandedOver)
        return 0;
    rilo::qt::installJapaneseTranslations(app);

    rilo::Startup startup;
    startup.files = line.files;
    startup.programFolder = QApplication::applicationDirPath();
    startup.userConfigFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    startup.recoveryFolder = QFile::decodeName(rilo::stateFolder()) + QStringLiteral("/recovery");
    rilo::copyStarterSettings(startup.programFolder, startup.userConfigFolder);

    startLoopProbe(&app);
    rilo::qt::QtToolkit toolkit;
    rilo::Application application(toolkit, startup);
    instance.onFilesReceived = [&application](const QStringList& files) {
        application.openFiles(files);
    };
    // A logout without a session manager, or `kill`, ends the program as
    // Exit does, with the edited document kept instead of the save question.
    rilo::qt::TerminationSignals termination([&application](int) {
        if (application.endWithoutQuestions())
            rilo::qt::endProgram(0);
    });
    application.start();
    return app.exec();
}
