#include "platform/qt/QtToolkit.h"
#include "settings/SettingsFile.h"
#include "ui/Application.h"

#include "Version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>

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

    rilo::qt::QtToolkit toolkit;
    rilo::Application application(toolkit, startup);
    application.start();
    return app.exec();
}
