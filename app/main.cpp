#include "platform/qt/QtToolkit.h"
#include "settings/SettingsFile.h"
#include "ui/Application.h"

#include "Version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char Usage[] = "Usage: rilo-html [FILE]\n"
                     "       rilo-html --help | --version\n"
                     "\n"
                     "Rilo HTML, a text editor for HTML pages and Java source.\n"
                     "FILE is the document to open; everything after the program's name\n"
                     "is taken as its name, spaces included.\n"
                     "\n"
                     "  --help     show this help and exit\n"
                     "  --version  show the version and exit\n"
                     "\n"
                     "Settings are kept in st.dat, in ~/.config/rilo-html/ (or in the folder\n"
                     "rilo/ beside a program that is not installed, when that folder exists).\n"
                     "See rilo-html(1).\n";

// --help and --version, each as the only argument, answer without a display
// so that scripts can check the program. They are read before Qt sees the
// command line; any other command line is a file name, as it always was.
bool answeredInformationFlag(int argc, char** argv) {
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("rilo-html %d.%d.%d\n", rilo::version::major, rilo::version::minor,
                    rilo::version::revision);
        return true;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(Usage, stdout);
        return true;
    }
    return false;
}

// The argument text as a Windows shell passes it: the path the user typed
// after the program's name, in double quotes; empty without arguments.
QString commandLineText(const QStringList& args) {
    if (args.isEmpty())
        return {};
    const QString path = args.join(QLatin1Char(' '));
    const QString full = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    return QLatin1Char('"') + QDir::toNativeSeparators(full) + QLatin1Char('"');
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
    if (answeredInformationFlag(argc, argv))
        return std::fflush(stdout) == 0 ? 0 : 1;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rilo-html"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(rilo::version::major)
                                            .arg(rilo::version::minor)
                                            .arg(rilo::version::revision));
    QApplication::setQuitOnLastWindowClosed(false);

    rilo::Startup startup;
    startup.commandLine = commandLineText(QApplication::arguments().mid(1));
    startup.programFolder = QApplication::applicationDirPath();
    startup.userConfigFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    rilo::copyStarterSettings(startup.programFolder, startup.userConfigFolder);

    startLoopProbe(&app);
    rilo::qt::QtToolkit toolkit;
    rilo::Application application(toolkit, startup);
    application.start();
    return app.exec();
}
