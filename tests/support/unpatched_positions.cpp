// Prints where Debian's own QScintilla, unchanged, places every character of
// the lines it reads: the reference that the editing box is held to.
//
//   unpatched_positions FAMILY POINTS BOLD COLOURED < lines
//
// BOLD and COLOURED are 0 or 1; the lines are UTF-8. Each output line holds
// the positions of one input line (see characterPositions).
#include "support/CharacterPositions.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FAMILY POINTS BOLD COLOURED < lines\n", argv[0]);
        return 2;
    }
    const rilo::test::MeasuredFont font{QString::fromUtf8(argv[1]), QString(argv[2]).toDouble(),
                                        QByteArray(argv[3]) == "1", QByteArray(argv[4]) == "1"};
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 1;
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QWidget window;
    QsciScintilla box(&window);
    box.setGeometry(0, 0, 800, 400);
    window.show();
    QTextStream out(stdout);
    for (const auto& xs : rilo::test::characterPositions(box, font, lines)) {
        for (long x : xs)
            out << x << ' ';
        out << '\n';
    }
    return 0;
}
