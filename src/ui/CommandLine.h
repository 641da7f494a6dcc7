#pragma once

#include <QString>
#include <QStringList>

namespace rilo {

// What the program's arguments ask for. Options come before `--`; every
// other argument, and every argument after `--`, names a file. The first of
// -h/--help, --version or an unknown option decides, whatever else is there.
struct CommandLine {
    enum class Action {
        Edit,   // open an editor with the files
        Answer, // print `output` to standard output and end with 0
        Refuse, // print `output` to standard error and end with 2
    };
    Action action = Action::Edit;
    QString output;
    // The files to open, as absolute paths, in the order given.
    QStringList files;

    static constexpr int UsageError = 2;
};

// Reads the arguments after the program's name.
CommandLine readCommandLine(const QStringList& arguments);

QString usageText();
QString versionAnswer();

} // namespace rilo
