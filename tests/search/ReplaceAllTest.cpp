/*
 * Tests literal replace all in the editor through SearchFixture. A table of drawn before and after
 * texts is checked, along with one change and one undo step, no modification when nothing is
 * found, an untouched step-search state, and a long text. Two more tests check that a plan made on
 * the UTF-8 bytes gives the same edit as the one made on the UTF-16 text, with and without case
 * folding.
 */
#include "search/SearchFixture.h"
#include "search/TextSearch.h"
#include "support/ChangeCounter.h"
#include "support/DrawnText.h"
#include "text/ByteSearch.h"
#include "text/Utf8.h"

namespace rilo::test {
namespace {

struct ReplaceAllCase {
    const char* name;
    const char* before;
    const char* what;
    const char* with;
    // Passed to replaceAll as its third argument and compared to state().ignoreCase. The cases use
    // 1 where case is ignored and 0 otherwise.
    qint16 che;
    const char* after;
};

QString u(const char* s) { return QString::fromUtf8(s); }

class ReplaceAll : public SearchFixture {
protected:
    std::string drawn() { return DrawnText::of(active()).drawn().toStdString(); }
};

TEST_F(ReplaceAll, EveryOccurrenceLeftToRight) {
    // Occurrences are found in the original text only. In "aab", "ab" becomes "a" and the result
    // "aa" is not searched again, and "aaa" with "a" to "ba" gives "bababa".
    const ReplaceAllCase cases[] = {
        {"two words", "|a cat, a cat", "cat", "dog", 0, "a dog, a dog|"},
        {"match at the start", "|cat cat", "cat", "dog", 0, "dog dog|"},
        {"adjacent matches", "|catcat", "cat", "dog", 0, "dogdog|"},
        {"replacement begins with the search text", "|x a a", "a", "ab", 0, "x ab ab|"},
        {"empty replacement", "|xabab", "ab", "", 0, "x|"},
        {"replacement ends with the search text", "|aaa", "a", "ba", 0, "bababa|"},
        {"replacement holds the search text", "|a cat", "cat", "xcatx", 0, "a xcatx|"},
        {"no occurrence formed across a replacement", "|aab", "ab", "a", 0, "aa|"},
        {"caret after the last replacement", "cat |x", "cat", "dog", 0, "dog| x"},
        {"case kept", "|Cat CAT cat", "cat", "dog", 0, "Cat CAT dog|"},
        {"case ignored", "|Cat CAT cat", "cat", "dog", 1, "dog dog dog|"},
        {"full-width case ignored", "|ＣＡＴ ｃａｔ", "ｃａｔ", "犬", 1, "犬 犬|"},
        {"line breaks", "|a\r\nb\r\n", "\r\n", "<br>\r\n", 0, "a<br>\r\nb<br>\r\n|"},
        {"nothing found keeps the selection", "a[bc]d", "zz", "y", 0, "a[bc]d"},
        {"empty search text changes nothing", "a[bc]d", "", "y", 0, "a[bc]d"},
    };
    for (const auto& c : cases) {
        DrawnText::parse(c.before).placeIn(active());
        search.replaceAll(u(c.what), u(c.with), c.che);
        EXPECT_EQ(drawn(), c.after) << c.name;
    }
}

TEST_F(ReplaceAll, OneChangeAndOneUndoStep) {
    const QString before = u("cat and cat and cat");
    active().setText(before);
    document().markSaved();
    // Three replacements count as one change, so a single undo restores the text.
    EXPECT_EQ(countChanges(active(), [&] { search.replaceAll(u("cat"), u("dog"), 0); }), 1);
    EXPECT_TRUE(document().modified());
    active().undo();
    EXPECT_EQ(active().text(), before);
}

TEST_F(ReplaceAll, NothingFoundIsNoChange) {
    active().setText(u("abc"));
    document().markSaved();
    search.replaceAll(u("z"), u("y"), 0);
    EXPECT_FALSE(document().modified());
}

// The earlier find of "b" ignoring case must survive a replace all with other settings.
TEST_F(ReplaceAll, LeavesTheStepSearchStateAlone) {
    active().setText(u("a b"));
    search.find(u("b"), 1);
    search.replaceAll(u("a"), u("c"), 0);
    EXPECT_EQ(search.state().mode, SearchMode::Find);
    EXPECT_EQ(search.state().searchText, u("b"));
    EXPECT_EQ(search.state().replacement, QString());
    EXPECT_EQ(search.state().ignoreCase, 1);
}

// The search text is 303 characters, placed past 70000 characters. After "RxR" the caret sits at
// 70000 + 3.
TEST_F(ReplaceAll, LongSearchTextFarIntoTheDocument) {
    const QString what = QString(300, u'q') + u("end");
    active().setText(QString(70000, u'x') + what + u("x") + what);
    search.replaceAll(what, u("R"), 0);
    EXPECT_EQ(active().text(), QString(70000, u'x') + u("RxR"));
    EXPECT_EQ(active().selStart(), 70003);
}

// An exact replace all is planned in the box's UTF-8 bytes; it must find the
// very occurrences that the UTF-16 search finds.
TEST(ReplaceAllPlan, BytesGiveTheSameEditAsTheText) {
    const struct {
        const char* text;
        const char* what;
        const char* with;
    } cases[] = {
        {"aaaa", "aa", "b"},
        {"ababa", "aba", "x"},
        {"あいあいう", "あい", "か"},
        {"x😀y😀", "😀", ""},
        {"needle in a needle", "needle", "thread!"},
        {"nothing here", "needle", "x"},
        {"<p>\r\n</p>\r\n", "\r\n", "\n"},
    };
    for (const auto& c : cases) {
        const QString text = u(c.text), what = u(c.what), with = u(c.with);
        const QByteArray bytes = text.toUtf8();
        // Both plans come back empty when nothing is found. Otherwise their byte offsets are
        // turned into UTF-16 through the prefix length: in "x😀y😀" each emoji is 4 bytes but 2
        // UTF-16 units.
        const auto inText = planReplaceAll(text, Matcher(what, compare::Exact), with);
        const auto inBytes = planReplaceAllBytes(bytes, what.toUtf8(), with.toUtf8());
        ASSERT_EQ(bool(inText), bool(inBytes)) << c.text;
        if (!inText)
            continue;
        EXPECT_EQ(utf8::utf16Length(bytes.first(inBytes->start)), inText->start) << c.text;
        EXPECT_EQ(utf8::utf16Length(bytes.first(inBytes->end)), inText->end) << c.text;
        // The byte plan's replacement text must decode to the text plan's, and both must count the
        // same occurrences.
        EXPECT_EQ(utf8::decode(inBytes->with), inText->with) << c.text;
        EXPECT_EQ(inBytes->count, inText->count) << c.text;
    }
}

// Ignoring case, an ASCII search text is searched in the bytes with ASCII
// letters folded, unless the text holds one of the two characters beyond ASCII
// that fold to its letters; then only the UTF-16 search is right.
TEST(ReplaceAllPlan, IgnoringCaseBytesGiveTheSameEditWhereTheyMay) {
    const struct {
        const char* text;
        const char* what;
        bool inBytes;
    } cases[] = {
        {"Needle NEEDLE nEeDlE あneedle", "needle", true},
        {"<P>a</p><p>b</P>", "<p>", true},
        {"AaAa aaaa", "aa", true},
        {"日本 Ab😀aB", "ab", true},
        {"\u212Aey key KEY", "key", false}, // the Kelvin sign folds to k
        {"\u212Aey bee", "bee", true},      // but "bee" has no k
        {"\u017Fun sun", "sun", false},     // the long s folds to s
        {"ñandu NANDU", "nandu", true},
        {"x", "ñ", false}, // not ASCII
    };
    for (const auto& c : cases) {
        const QString text = u(c.text), what = u(c.what), with = u"<i>"_qs;
        const QByteArray bytes = text.toUtf8();
        // The bytes may be searched only when the text holds no character outside ASCII that folds
        // to a letter of the search text. The Kelvin sign blocks "key" and the long s blocks
        // "sun", but neither blocks "bee".
        EXPECT_EQ(foldsAsAscii(what, AsciiFoldingOutsiders::in(bytes)), c.inBytes) << c.text;
        if (!c.inBytes)
            continue;
        const auto inText = planReplaceAll(text, Matcher(what, compare::IgnoreCase), with);
        const auto inBytes =
            planReplaceAllBytes(bytes, what.toUtf8(), with.toUtf8(), Qt::CaseInsensitive);
        ASSERT_EQ(bool(inText), bool(inBytes)) << c.text;
        if (!inText)
            continue;
        EXPECT_EQ(utf8::utf16Length(bytes.first(inBytes->start)), inText->start) << c.text;
        EXPECT_EQ(utf8::utf16Length(bytes.first(inBytes->end)), inText->end) << c.text;
        EXPECT_EQ(utf8::decode(inBytes->with), inText->with) << c.text;
        EXPECT_EQ(inBytes->count, inText->count) << c.text;
    }
}

} // namespace
} // namespace rilo::test
