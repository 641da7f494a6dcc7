#include "platform/qt/QtToolkit.h"
#include "ui/Application.h"

#include "Version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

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

    rilo::qt::QtToolkit toolkit;
    rilo::Application application(toolkit, startup);
    application.start();
    return app.exec();
}
