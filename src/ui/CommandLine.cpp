/*
 * Turns the argument list into one CommandLine that says to open files, print an answer, or
 * refuse. readCommandLine walks the arguments once and returns as soon as an option decides,
 * through answered or refused, which fill output for the caller to print. Otherwise it collects
 * the files as absolute paths. usageText and versionAnswer give the texts behind --help and
 * --version.
 */
#include "ui/CommandLine.h"

#include "Version.h"

#include <QFileInfo>

namespace rilo {

namespace {

const char Usage[] = "Usage: rilo-html [--] [FILE...]\n"
                     "       rilo-html -h | --help | --version\n"
                     "\n"
                     "Rilo HTML, a text editor for HTML pages and Java source.\n"
                     "The FILEs open in the editor window, which shows one document: the first.\n"
                     "While an editor runs on this display, a new start hands its FILEs to it\n"
                     "and ends. A FILE that does not exist yet is the name the document is\n"
                     "saved under. After --, every argument is a FILE, also one that starts\n"
                     "with -.\n"
                     "\n"
                     "  -h, --help  show this help and exit\n"
                     "  --version   show the version and exit\n"
                     "\n"
                     "Settings are kept in st.dat, in ~/.config/rilo-html/ (or in the folder\n"
                     "rilo/ beside a program that is not installed, when that folder exists).\n"
                     "See rilo-html(1); in Japanese, LANG=ja_JP.UTF-8 man rilo-html.\n";

// A refusal names the program and points to --help, and each of its two lines ends in a line
// break.
CommandLine refused(const QString& why) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.output =
        QStringLiteral("rilo-html: %1\nTry 'rilo-html --help' for more information.\n").arg(why);
    return line;
}

CommandLine answered(const QString& text) {
    CommandLine line;
    line.action = CommandLine::Action::Answer;
    line.output = text;
    return line;
}

} // namespace

QString usageText() { return QString::fromUtf8(Usage); }

// With version numbers 1, 2 and 3 this gives "rilo-html 1.2.3" followed by a line break.
QString versionAnswer() {
    return QStringLiteral("rilo-html %1.%2.%3\n")
        .arg(version::major)
        .arg(version::minor)
        .arg(version::revision);
}

CommandLine readCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        // A lone "-" also starts with '-', so it is refused as an unknown option unless it comes
        // after "--". Returning here drops any files gathered so far: for "a.html --help" the
        // usage is answered and nothing opens.
        if (!optionsEnded && argument.startsWith(QLatin1Char('-'))) {
            if (argument == QLatin1String("--"))
                optionsEnded = true;
            else if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
                return answered(usageText());
            else if (argument == QLatin1String("--version"))
                return answered(versionAnswer());
            else
                return refused(QStringLiteral("unknown option '%1'").arg(argument));
            // Only "--" reaches this point, and it is not itself a file.
            continue;
        }
        // An empty name names nothing; opening an empty editor for it
        // would hide the mistake.
        if (argument.isEmpty())
            return refused(QStringLiteral("an empty file name"));
        // A relative name is made absolute against the current directory. The file need not exist,
        // so a new name stays as the name to save under.
        line.files << QFileInfo(argument).absoluteFilePath();
    }
    return line;
}

} // namespace rilo
