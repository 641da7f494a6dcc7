// After an edit of a long line, which the box lays out again only around
// the edit, every character stands where a box that lays out the same text
// afresh puts it: typed keys, deletions, undo, edits of the line above and
// of its line end, and in the wrapped box.
#include "platform/qt/QtEditBox.h"

#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace rilo {
namespace {

using B = QsciScintillaBase;

// About 3,000 characters of a minified page, with a tab near its start.
const QString longLine =
    QStringLiteral("<body>\t") +
    QStringLiteral("<p class=\"a\">日本語の文章 needle ｶﾀｶﾅ</p><td>①② lorem</td>").repeated(60);

// One parameter row: name is what PrintTo shows, text is what the box starts with, and edit acts
// on the box under test once it is shown and focused.
struct EditCase {
    const char* name;
    QString text;
    std::function<void(qt::QtEditBox&)> edit;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so failure output
// names the case instead of dumping the struct's bytes.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

// Lays out every line, as painting the box does.
void layOut(qt::QtEditBox& box) {
    const long lines = box.w->send(B::SCI_GETLINECOUNT);
    // Asking for the x of each line's end position needs that line measured up to its end, for
    // every line from 0 to the count minus one.
    for (long line = 0; line < lines; ++line)
        box.w->send(B::SCI_POINTXFROMPOSITION, 0, box.w->send(B::SCI_GETLINEENDPOSITION, line));
}

// Moves the caret, which takes its line's layout into the caret's place in
// the box's cache, and lays the lines out there.
void place(qt::QtEditBox& box, Pos at, Pos length = 0) {
    // The start is set first and the length counts from it: the default 0 leaves a bare caret,
    // while place(b, 700, 40) selects 40 characters forward from 700.
    box.setSelStart(at);
    box.setSelLength(length);
    layOut(box);
}

// Combine with Bool runs each case twice, unwrapped and wrapped, so the twelve cases make 24 runs.
class LongLineEditQtTest : public ::testing::TestWithParam<std::tuple<EditCase, bool>> {};

TEST_P(LongLineEditQtTest, EveryCharacterStandsWhereAFreshLayoutPutsIt) {
    const auto& [c, wrapped] = GetParam();
    QWidget window;
    // Two boxes in one window, with the same size, font and wrap mode, so the only difference
    // between them is the history of edited.
    qt::QtEditBox edited(&window, wrapped);
    qt::QtEditBox fresh(&window, wrapped);
    for (qt::QtEditBox* box : {&edited, &fresh}) {
        box->setGeometry({0, 0, 500, 300});
        box->setFont({QStringLiteral("DejaVu Sans"), 10.5, false, false, false, false});
    }
    window.show();
    edited.setText(c.text);
    edited.setFocus();

    c.edit(edited);
    // fresh gets the finished text in one setText and lays its lines out from nothing, so it shows
    // where a partial relayout should have put each character.
    fresh.setText(edited.text());
    // Without this check, an edit that changed nothing would leave both boxes with the starting
    // text, and they would agree trivially.
    ASSERT_NE(edited.text(), c.text) << "the edit changed nothing";

    // Positions are treated as byte offsets into this UTF-8 copy, which is why failures report
    // bytes.
    const QByteArray bytes = edited.text().toUtf8();
    const long lines = edited.w->send(B::SCI_GETLINECOUNT);
    auto point = [](qt::QtEditBox& box, long pos) {
        return QPoint(int(box.w->send(B::SCI_POINTXFROMPOSITION, 0, pos)),
                      int(box.w->send(B::SCI_POINTYFROMPOSITION, 0, pos)));
    };
    for (long line = 0; line < lines; ++line) {
        const long start = edited.w->send(B::SCI_POSITIONFROMLINE, line);
        const long end = edited.w->send(B::SCI_GETLINEENDPOSITION, line);
        // Each point is taken relative to its own box's line start, so a different scroll position
        // between the boxes cancels out. pos runs through end inclusive to cover a caret after the
        // last character.
        const QPoint editedOrigin = point(edited, start);
        const QPoint freshOrigin = point(fresh, start);
        for (long pos = start; pos <= end; ++pos) {
            // A byte of the form 10xxxxxx continues a UTF-8 sequence, so that position lies inside
            // a character and is skipped. The min keeps at() in range at the last line's end,
            // which equals the byte count; there the last byte is checked instead.
            if ((bytes.at(qsizetype(std::min<long>(pos, bytes.size() - 1))) & 0xC0) == 0x80)
                continue;
            const QPoint e = point(edited, pos) - editedOrigin;
            const QPoint f = point(fresh, pos) - freshOrigin;
            // x may be one pixel off, but y must match exactly, so a character put on another
            // wrapped row fails even when its x is close.
            ASSERT_NEAR(e.x(), f.x(), 1) << "line " << line << ", byte " << pos - start;
            ASSERT_EQ(e.y(), f.y()) << "line " << line << ", byte " << pos - start;
        }
    }
}

// The long line starts at 20, right after the 20-character first line. In lastLine it ends the
// text; in middleLine and crlfLines a short line follows it.
const QString lastLine = QStringLiteral("<p>a short line</p>\n") + longLine;
const QString middleLine =
    QStringLiteral("<p>a short line</p>\n") + longLine + QStringLiteral("\n<p>after</p>\n");
const QString crlfLines =
    QStringLiteral("<p>a short line</p>\r\n") + longLine + QStringLiteral("\r\n<p>after</p>\r\n");

INSTANTIATE_TEST_SUITE_P(
    Edits, LongLineEditQtTest,
    ::testing::Combine(::testing::Values(EditCase{"a key in the middle", middleLine,
                                                  [](qt::QtEditBox& b) {
                                                      // 1500 lies well inside the long line, which runs
                                                      // from 20 to about 3,147.
                                                      place(b, 1500);
                                                      QTest::keyClick(b.w, 'x');
                                                  }},
                                         EditCase{"keys at the start of the line", middleLine,
                                                  [](qt::QtEditBox& b) {
                                                      // 20 is the long line's first position, so the keys
                                                      // go in before its <body>.
                                                      place(b, 20);
                                                      QTest::keyClicks(b.w, QStringLiteral("<b>"));
                                                  }},
                                         EditCase{"a wide character", middleLine,
                                                  [](qt::QtEditBox& b) {
                                                      place(b, 900);
                                                      b.setSelText(QStringLiteral("漢"));
                                                  }},
                                         EditCase{"a key before a tab",
                                                  QStringLiteral("<p>\n") + longLine.left(900) +
                                                      QStringLiteral("\t") + longLine.mid(900),
                                                  [](qt::QtEditBox& b) {
                                                      // The tab goes in at 904, after the 4-character
                                                      // first line and 900 copied characters. The x typed
                                                      // at 600 moves the text ahead of the tab, so the
                                                      // tab's stop must be found again.
                                                      place(b, 600);
                                                      QTest::keyClick(b.w, 'x');
                                                  }},
                                         EditCase{"a selection deleted", middleLine,
                                                  [](qt::QtEditBox& b) {
                                                      place(b, 700, 40);
                                                      QTest::keyClick(b.w, Qt::Key_Delete);
                                                  }},
                                         EditCase{"backspace at the end of the text", lastLine,
                                                  [](qt::QtEditBox& b) {
                                                      // The text's size is the position after its last
                                                      // character, so Backspace removes the final
                                                      // character of the long last line.
                                                      place(b, lastLine.size());
                                                      QTest::keyClick(b.w, Qt::Key_Backspace);
                                                  }},
                                         EditCase{"a key undone after another", middleLine,
                                                  [](qt::QtEditBox& b) {
                                                      place(b, 1200);
                                                      QTest::keyClick(b.w, 'y');
                                                      place(b, 2000);
                                                      QTest::keyClick(b.w, 'z');
                                                      // The ASSERT_NE in the test needs this undo to take
                                                      // back z alone, leaving y.
                                                      b.w->send(B::SCI_UNDO);
                                                  }},
                                         EditCase{"a key on the line above", middleLine,
                                                  [](qt::QtEditBox& b) {
                                                      // Position 3 is inside the first short line, so the
                                                      // edit comes above the long line and shifts where it
                                                      // starts.
                                                      place(b, 3);
                                                      QTest::keyClick(b.w, 'x');
                                                  }},
                                         EditCase{"keys and a deletion on the line above, unpainted", middleLine,
                                                  [](qt::QtEditBox& b) {
                                                      // Four edits come with no place call between them,
                                                      // so nothing is laid out until the test measures.
                                                      place(b, 3);
                                                      QTest::keyClicks(b.w, QStringLiteral("xy"));
                                                      QTest::keyClick(b.w, Qt::Key_Backspace);
                                                      QTest::keyClick(b.w, 'z');
                                                  }},
                                         EditCase{"the line end above made CR alone", crlfLines,
                                                  [](qt::QtEditBox& b) {
                                                      // Selects the LF of the first CR LF and deletes it,
                                                      // so CR alone ends the line. The caret stays at that
                                                      // index, which is now the long line's start, when x
                                                      // is typed.
                                                      place(b, crlfLines.indexOf('\n'), 1);
                                                      b.setSelText({});
                                                      QTest::keyClick(b.w, 'x');
                                                  }},
                                         EditCase{"a key after the caret went off the line and back", middleLine,
                     [](qt::QtEditBox& b) {
                         // The caret visits the long line, the line above at 3, and the line below
                         // (the size minus 3 falls in <p>after</p>). It then comes back to 1400
                         // before typing.
                         place(b, 1500);
                         place(b, 3);
                         place(b, middleLine.size() - 3);
                         place(b, 1400);
                         QTest::keyClick(b.w, 'x');
                     }},
            EditCase{"a line break typed", middleLine,
                                                  [](qt::QtEditBox& b) {
                                                      place(b, 1000);
                                                      // Return at 1000 splits the long line in two, which
                                                      // changes the line count and the start of every
                                                      // later line.
                                                      QTest::keyClick(b.w, Qt::Key_Return);
                                                  }}),
                       ::testing::Bool()));

} // namespace
} // namespace rilo
