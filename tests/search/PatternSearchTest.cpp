/*
 * Tests regular-expression and whole-word find and replace in the editor through SearchFixture.
 * Each case draws a text with its caret or selection, runs find, step-wise replace or replace all,
 * and compares the drawn result, and problems collects any messages shown. A separate test checks
 * that matching on UTF-8 bytes, with offsets counted back in UTF-16, gives the same matches as
 * QRegularExpression on the text.
 */
#include "search/PatternReplace.h"
#include "search/SearchFixture.h"
#include "support/DrawnText.h"
#include "text/Utf8.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace rilo::test {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The fields are ignore case, regular expression and whole word, in that order.
constexpr SearchOptions Regex{false, true, false};
constexpr SearchOptions RegexIgnoringCase{true, true, false};
constexpr SearchOptions WholeWord{false, false, true};
constexpr SearchOptions RegexWholeWord{false, true, true};

class PatternSearch : public SearchFixture {
protected:
    std::string drawn() { return DrawnText::of(active()).drawn().toStdString(); }
};

// before and after use the DrawnText notation: "|" is the caret and brackets are a selection.
struct PatternCase {
    const char* name;
    const char* before;
    const char* what;
    const char* with;
    SearchOptions options;
    const char* after;
};

TEST_F(PatternSearch, ReplaceAllByExpression) {
    // In "baaac" with "a*", an empty match before b, "aaa", an empty match right after it and an
    // empty match at the end each become X, giving "XbXXcX".
    const PatternCase cases[] = {
        {"lazy group", "|<b>a</b> and <b>b</b>", "<b>(.*?)</b>", "<strong>$1</strong>", Regex,
         "<strong>a</strong> and <strong>b</strong>|"},
        {"backslash group and whole match", "|ab-cd", "(\\w)(\\w)", "\\2\\1<$0>", Regex,
         "ba<ab>-dc<cd>|"},
        {"dollar sign and braces", "|x1", "(\\d)", "$$${1}0", Regex, "x$10|"},
        {"a group beyond the expression's is empty", "|ab", "a", "[$3]", Regex, "[]|b"},
        {"\\n matches every line end", "|a\r\nb\nc\rd", "\\n", "/", Regex, "a/b/c/|d"},
        {"\\n in a class", "|a\r\nb", "[\\n]+", "/", Regex, "a/|b"},
        {"\\n in the replacement is the document's line end", "|a,b", ",", "\\n", Regex, "a\r\n|b"},
        {"line anchors", "|ab\r\ncd\ne", "^", "> ", Regex, "> ab\r\n> cd\n> |e"},
        {"dot stops at a line end", "|ab\r\ncd", "b.*", "", Regex, "a|\r\ncd"},
        {"case ignored", "|Cat CAT cat", "c(a)t", "d$1g", RegexIgnoringCase, "dag dAg dag|"},
        {"case kept", "|Cat CAT cat", "c(a)t", "d$1g", Regex, "Cat CAT dag|"},
        {"empty matches step over characters", "|ab", "x*", "-", Regex, "-a-b-|"},
        {"empty and full matches as Perl makes them", "|baaac", "a*", "X", Regex, "XbXXcX|"},
        {"whole words only", "|cat concat cat_ cat. cats", "cat", "dog", WholeWord,
         "dog concat cat_ dog|. cats"},
        {"whole word around an expression", "|a1 ba1 a12", "a\\d", "X", RegexWholeWord,
         "X| ba1 a12"},
        {"Japanese words", "|検索と置換、検索", "検(索)", "探$1", Regex, "探索と置換、探索|"},
        {"four-byte characters", "|𠀋a𠀋a", "a", "b", Regex, "𠀋b𠀋b|"},
        {"literal with whole word escapes the expression's signs", "|a.b a+b axb", "a.b", "X",
         WholeWord, "X| a+b axb"},
        {"nothing found keeps the selection", "a[bc]d", "z+", "y", Regex, "a[bc]d"},
    };
    for (const auto& c : cases) {
        // Each case replaces the box's text and selection, so no case depends on the one before.
        DrawnText::parse(c.before).placeIn(active());
        search.replaceAll(u(c.what), u(c.with), c.options);
        EXPECT_EQ(drawn(), c.after) << c.name;
    }
    // No case should show a message.
    EXPECT_TRUE(problems.empty());
}

TEST_F(PatternSearch, ReplaceAllIsOneUndoStep) {
    active().setText(u("<b>x</b> <b>y</b>"));
    search.replaceAll(u("<b>(.*?)</b>"), u("<i>$1</i>"), Regex);
    EXPECT_EQ(active().text(), u("<i>x</i> <i>y</i>"));
    active().undo();
    EXPECT_EQ(active().text(), u("<b>x</b> <b>y</b>"));
}

TEST_F(PatternSearch, FindSelectsTheMatchAsLongAsItIs) {
    DrawnText::parse("|x 𠀋ab x 𠀋abbb").placeIn(active());
    search.find(u("𠀋ab+"), Regex);
    // The selection spans the whole match, four-byte character included. At the last match, Ctrl+N
    // leaves the selection where it is instead of wrapping.
    EXPECT_EQ(drawn(), "x [𠀋ab] x 𠀋abbb");
    ctrlN();
    EXPECT_EQ(drawn(), "x 𠀋ab x [𠀋abbb]");
    ctrlN();
    EXPECT_EQ(drawn(), "x 𠀋ab x [𠀋abbb]");
}

TEST_F(PatternSearch, StepWiseReplaceUsesEachMatchsGroups) {
    DrawnText::parse("| id=1 id=22").placeIn(active());
    // The first call only selects the first match. Each Ctrl+N replaces it using that match's own
    // groups, then selects the next; after the last one, the caret rests past the end.
    search.replaceStep(u("id=(\\d+)"), u("no=$1"), Regex);
    EXPECT_EQ(drawn(), " [id=1] id=22");
    ctrlN();
    EXPECT_EQ(drawn(), " no=1 [id=22]");
    ctrlN();
    EXPECT_EQ(drawn(), " no=1 no=22|");
}

TEST_F(PatternSearch, StepWiseReplaceSkipsASelectionTheUserChanged) {
    DrawnText::parse("| id=1 id=2").placeIn(active());
    search.replaceStep(u("id=(\\d)"), u("no=$1"), Regex);
    // The new text still matches "id=(\d)", yet it is not replaced, because the user changed the
    // selection; the search moves on to the next match.
    active().setSelText(u("id=9"));
    active().select(1, 4);
    ctrlN();
    EXPECT_EQ(drawn(), " id=9 [id=2]");
}

TEST_F(PatternSearch, AnInvalidExpressionNamesItsPlaceAndChangesNothing) {
    struct {
        const char* what;
        const char* place;
    } cases[] = {{"a)b", "2 文字目"}, {"x\\n)", "4 文字目"}, {"検索(", "4 文字目"}};
    for (const auto& c : cases) {
        DrawnText::parse("|a)b x\n) 検索(").placeIn(active());
        problems.clear();
        search.replaceAll(u(c.what), u("y"), Regex);
        search.find(u(c.what), Regex);
        EXPECT_EQ(drawn(), "|a)b x\n) 検索(") << c.what;
        // Both replaceAll and find report the error, so there are two problems, and the text stays
        // unchanged.
        ASSERT_EQ(problems.size(), 2) << c.what;
        EXPECT_TRUE(problems[0].contains(u(c.place)))
            << c.what << ": " << problems[0].toStdString();
    }
}

TEST_F(PatternSearch, ARunawayExpressionStopsWithAMessage) {
    // "(a+)+$" on forty a's followed by b backtracks without end. The search must stop with the
    // runAway message and leave the text as it was.
    const QString text = QString(40, u'a') + u("b\r\n");
    active().setText(text);
    search.replaceAll(u("(a+)+$"), u("x"), Regex);
    EXPECT_EQ(active().text(), text);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0], searchMessages::runAway());
    // The editor goes on as before.
    search.replaceAll(u("b"), u("c"), Regex);
    EXPECT_EQ(active().text(), QString(40, u'a') + u("c\r\n"));
}

// The matches made on UTF-8 bytes, their offsets counted back in UTF-16, are
// the matches of Qt's own expressions on the UTF-16 text.
TEST(PatternMatches, AgreeWithExpressionsOnUtf16) {
    // The fixed seed 29 makes the random texts the same on every run. Each round joins 0 to 29
    // pieces.
    const QStringList pieces = {u("a"), u("B"), u("検索"),   u("𠀋"), u(" "),
                                u("_"), u("9"), u("\u00e9"), u("Σσ"), u("ab")};
    const char* expressions[] = {"[a-z]+",      "\\w+",     "𠀋+a?",   "a|検",
                                 "(?<=\\s)\\w", "\\bab\\b", "[^a]{2}", "σ"};
    QRandomGenerator random(29);
    for (int round = 0; round < 200; ++round) {
        QString text;
        for (int n = random.bounded(30); n > 0; --n)
            text += pieces[random.bounded(pieces.size())];
        const QByteArray bytes = text.toUtf8();
        for (const char* e : expressions) {
            for (const bool ignoreCase : {false, true}) {
                const auto p = SearchPattern::compile(u(e), {ignoreCase, true, false});
                ASSERT_TRUE(p) << e;
                QStringList ours;
                forEachMatch(*p, bytes, [&](const ByteMatch& m) {
                    // Byte offsets become UTF-16 offsets through the length of the prefix before
                    // the match. The callback returns true to go on to later matches.
                    const auto at = utf8::utf16Length(QByteArrayView(bytes).first(m.start));
                    ours << QStringLiteral("%1+%2").arg(at).arg(
                        utf8::utf16Length(QByteArrayView(bytes).sliced(m.start, m.end - m.start)));
                    return true;
                });
                // UseUnicodePropertiesOption makes \w, \b and \s treat é, Σσ and 検 as Unicode
                // does, the same ground the byte matcher is held to.
                QRegularExpression::PatternOptions qo =
                    QRegularExpression::UseUnicodePropertiesOption;
                if (ignoreCase)
                    qo |= QRegularExpression::CaseInsensitiveOption;
                QStringList theirs;
                for (const auto& m : QRegularExpression(u(e), qo).globalMatch(text))
                    theirs
                        << QStringLiteral("%1+%2").arg(m.capturedStart()).arg(m.capturedLength());
                EXPECT_EQ(ours, theirs) << e << " in " << text.toStdString();
            }
        }
    }
}

} // namespace
} // namespace rilo::test
