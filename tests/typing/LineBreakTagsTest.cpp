#include "typing/LineBreakTags.h"
#include "support/ChangeCounter.h"
#include "support/EditorFixture.h"
#include "text/Utf8.h"

namespace rilo::test {
namespace {

struct PassCase {
    const char* name;
    const char* before;
    const char* after;
};

// Lines are written with \n here and get the given line end in the box.
QString withLineEnds(const char* lines, const QString& lineEnd) {
    return QString::fromUtf8(lines).replace(u'\n', lineEnd);
}
QString crlf(const char* lines) { return withLineEnds(lines, QStringLiteral("\r\n")); }

const PassCase Cases[] = {
    {"worked example", "abc\n<p>\n\nde\n", "abc<br>\n<p>\n<br>\nde<br>\n"},
    {"two-letter first line", "ab\n<p>\n\nde\n", "ab\n<p>\n<br>\nde<br>\n"},
    {"one-letter first line", "a\nbcd\n", "a\nbcd<br>\n"},
    {"empty", "", ""},
    {"one character", "a", "a"},
    {"two characters", "ab", "ab"},
    {"no line break", "hello world", "hello world"},
    {"last line without break", "abc\ndef", "abc<br>\ndef"},
    {"full-width line ends", "abc\nあいう\n", "abc<br>\nあいう<br>\n"},
    {"empty second line", "x\n\n", "x\n<br>\n"},
    {"empty first line is never looked at", "\n\nab\n", "\n\nab<br>\n"},
    {"empty line after a one-letter line", "x\n\ny\n", "x\n<br>\ny<br>\n"},
    {"line after an empty first line", "\na\nb\n", "\na<br>\nb<br>\n"},
    {"mark after an empty first line counts", "\n<!a\nbbb\n", "\n<!a\nbbb\n"},
    {"empty line after a full-width letter", "あ\n\nb\n", "あ\n<br>\nb<br>\n"},
    {"skip from line 3 to line 7", "aaa\nbbb\n<!x\nddd\neee\nfff\n<!y\nhhh\n",
     "aaa<br>\nbbb<br>\n<!x\nddd\neee\nfff\n<!y<br>\nhhh<br>\n"},
    {"line 7 ends with a tag", "aaa\n<!--\nccc\n<!-- x>\nddd\n",
     "aaa<br>\n<!--\nccc\n<!-- x>\nddd<br>\n"},
    {"single mark", "aaa\n<!b\nccc\nddd\n", "aaa<br>\n<!b\nccc\nddd\n"},
    {"mark at position 0 is ignored", "<!a\nbbb\n", "<!a<br>\nbbb<br>\n"},
    {"mark at position 1 is ignored", "x<!a\nbbb\n", "x<!a<br>\nbbb<br>\n"},
    {"mark at position 2 counts", "xy<!a\nbbb\n", "xy<!a\nbbb\n"},
    {"full-width first line is never looked at", "あい\nbcd\n", "あい\nbcd<br>\n"},
    {"emoji before a mark", "ab😀<!\ncd\n", "ab😀<!\ncd\n"},
};

class LineBreakTags : public EditorFixture {
protected:
    void load(const QString& text, Pos caret = 0) {
        active().setText(text);
        active().setSelStart(caret);
        document().markSaved();
    }
};

// The text's line ends, CR LF, LF or CR, change nothing of what is tagged,
// at the start of the text as anywhere.
TEST_F(LineBreakTags, PassGivesTextAndCaretAtTheEndWhateverTheLineEnds) {
    for (const QString& lineEnd : {u"\r\n"_qs, u"\n"_qs, u"\r"_qs}) {
        for (const auto& c : Cases) {
            const QString before = withLineEnds(c.before, lineEnd);
            load(before, 0);
            choose(u"lineBreakTagsItem"_qs);
            const QString after = withLineEnds(c.after, lineEnd);
            SCOPED_TRACE(
                QString(lineEnd).replace(u'\r', u"CR "_qs).replace(u'\n', u"LF"_qs).toStdString());
            EXPECT_EQ(active().text(), after) << c.name;
            const Pos caret = before.size() < 2 ? 0 : active().length();
            EXPECT_EQ(active().selStart(), caret) << c.name;
            EXPECT_EQ(active().selLength(), 0) << c.name;
            choose(u"lineBreakTagsItem"_qs);
            EXPECT_EQ(active().text(), after) << c.name << " (second pass)";
        }
    }
}

// A text of fewer than two characters is left as it is: the caret stays
// where it was, not at the end, and a selection stays selected. Characters
// count, not the bytes the box holds them in: あ is three.
TEST_F(LineBreakTags, ShortTextKeepsItsCaretAndSelection) {
    for (const char* text : {"a", "あ"}) {
        SCOPED_TRACE(text);
        load(QString::fromUtf8(text), 0);
        choose(u"lineBreakTagsItem"_qs);
        EXPECT_EQ(active().selStart(), 0) << "the caret stays before the character";
        EXPECT_EQ(active().selLength(), 0);

        active().select(0, 1);
        choose(u"lineBreakTagsItem"_qs);
        EXPECT_EQ(active().selStart(), 0) << "the selection stays";
        EXPECT_EQ(active().selLength(), 1) << "the selection stays";
        EXPECT_EQ(active().text(), QString::fromUtf8(text));
        EXPECT_FALSE(document().modified());
    }
}

// Two characters are not a short text: the pass runs, though it has no line
// to tag, and leaves the caret at the end with nothing selected.
TEST_F(LineBreakTags, TwoCharactersAreLongEnoughToMoveTheCaretToTheEnd) {
    for (const char* text : {"ab", "あい"}) {
        SCOPED_TRACE(text);
        load(QString::fromUtf8(text), 0);
        choose(u"lineBreakTagsItem"_qs);
        EXPECT_EQ(active().selStart(), 2);
        EXPECT_EQ(active().selLength(), 0);

        active().select(0, 2);
        choose(u"lineBreakTagsItem"_qs);
        EXPECT_EQ(active().selStart(), 2);
        EXPECT_EQ(active().selLength(), 0);
        EXPECT_EQ(active().text(), QString::fromUtf8(text));
    }
}

TEST_F(LineBreakTags, PassThatInsertsNothingLeavesModifiedFlag) {
    load(crlf("abc<br>\n<p>\n"), 1);
    EXPECT_EQ(countChanges(active(), [&] { choose(u"lineBreakTagsItem"_qs); }), 0);
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(active().selStart(), active().length());
}

TEST_F(LineBreakTags, InsertingPassIsOneChangeAndOneUndoStep) {
    const QString before = crlf("abc\nde\n\nfg\n");
    load(before, 0);
    EXPECT_EQ(countChanges(active(), [&] { choose(u"lineBreakTagsItem"_qs); }), 1);
    EXPECT_TRUE(document().modified());
    active().undo();
    EXPECT_EQ(active().text(), before);
}

TEST_F(LineBreakTags, CompletionDoesNotFireInsideThePass) {
    choose(u"tagCompletionItem"_qs);
    load(crlf("ab<\ncd<\n"), 0);
    int lessThan = '<';
    emit document().keyTyped(lessThan);
    choose(u"lineBreakTagsItem"_qs);
    EXPECT_EQ(active().text(), crlf("ab<<br>\ncd<<br>\n"));
}

// A line ending in LF, CR LF or CR gets its tag before the line end alike.
TEST_F(LineBreakTags, EveryKindOfLineEndGetsItsTagBeforeIt) {
    const std::pair<QString, QString> cases[] = {
        {u"abc\n<p>\n\nde\n"_qs, u"abc<br>\n<p>\n<br>\nde<br>\n"_qs},
        {u"abc\r\ndef\nghi\rjk>\n"_qs, u"abc<br>\r\ndef<br>\nghi<br>\rjk>\n"_qs},
        {u"aaa\n<!x\nbbb\n<!y\nccc"_qs, u"aaa<br>\n<!x\nbbb\n<!y<br>\nccc"_qs},
    };
    for (const auto& [before, after] : cases) {
        load(before);
        choose(u"lineBreakTagsItem"_qs);
        EXPECT_EQ(active().text(), after);
    }
}

TEST(LineBreakPlan, EditCoversFirstToLastTaggedLine) {
    const QString text = crlf("ab\ncde\nfg>\nhi\njk>\n");
    const auto edit = planLineBreakTags(text);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->start, 7);
    EXPECT_EQ(edit->end, text.indexOf(QStringLiteral("hi")) + 3);
    QString applied = text;
    applied.replace(edit->start, edit->end - edit->start, edit->with);
    EXPECT_EQ(applied, crlf("ab\ncde<br>\nfg>\nhi<br>\njk>\n"));
}

// The pass plans in the box's UTF-8 bytes where the text starts with two
// ASCII characters; the edit must be the very one planned in UTF-16.
TEST(LineBreakPlan, BytesGiveTheSameEditAsTheText) {
    // All the cases one after the other as well: a long text whose line
    // breaks and marks fall at every offset within eight bytes.
    std::vector<PassCase> cases(std::begin(Cases), std::end(Cases));
    std::string all = "ab";
    for (int round = 0; round < 8; ++round)
        for (const PassCase& c : Cases)
            all += std::string(std::size_t(round), 'x') + c.before;
    cases.push_back({"all cases in a row", all.c_str(), ""});
    std::vector<QString> texts;
    for (const PassCase& c : cases)
        texts.push_back(crlf(c.before));
    for (const PassCase& c : cases) // and with LF and mixed line ends
        texts.push_back(QString::fromUtf8(c.before).replace(u"\n\n"_qs, u"\n\r"_qs));
    for (const QString& text : texts) {
        const std::string name = text.left(40).toStdString();
        const QByteArray bytes = text.toUtf8();
        if (!startsWithTwoAsciiCharacters(bytes))
            continue;
        const auto inText = planLineBreakTags(text);
        const auto inBytes = planLineBreakTagsBytes(bytes);
        ASSERT_EQ(bool(inText), bool(inBytes)) << name;
        if (!inText)
            continue;
        EXPECT_EQ(utf8::utf16Length(bytes.first(inBytes->start)), inText->start) << name;
        EXPECT_EQ(utf8::utf16Length(bytes.first(inBytes->end)), inText->end) << name;
        EXPECT_EQ(utf8::decode(inBytes->with), inText->with) << name;
    }
}

} // namespace
} // namespace rilo::test
