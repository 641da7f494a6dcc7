// Two text boxes that show one document, as the wrapped and the unwrapped
// editing box do: run against the model boxes and the real QScintilla boxes
// alike.
#include "platform/model/ModelTextBox.h"
#include "platform/qt/QtEditBox.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace rilo {
namespace {

// Box 0 and box 1, and what a user does to each.
struct PairUnderTest {
    virtual ~PairUnderTest() = default;
    virtual TextBox& box(int i) = 0;
    virtual void type(int i, const QString& chars) = 0;
    virtual void undo(int i) = 0;
    virtual void destroy(int i) = 0;
    // Lets the event loop run, where an edit could still be reported late.
    virtual void settle() {}
};

struct ModelPair : PairUnderTest {
    std::array<std::unique_ptr<ModelTextBox>, 2> boxes{std::make_unique<ModelTextBox>(),
                                                       std::make_unique<ModelTextBox>()};
    TextBox& box(int i) override { return *boxes[i]; }
    void type(int i, const QString& chars) override { boxes[i]->type(chars); }
    void undo(int i) override { boxes[i]->undo(); }
    void destroy(int i) override { boxes[i].reset(); }
};

// Box 0 unwrapped and box 1 wrapped, as in the editor window.
struct RealPair : PairUnderTest {
    QWidget window;
    std::array<std::unique_ptr<qt::QtEditBox>, 2> boxes{
        std::make_unique<qt::QtEditBox>(&window, false),
        std::make_unique<qt::QtEditBox>(&window, true)};
    RealPair() {
        for (auto& b : boxes)
            b->setGeometry({0, 0, 6000, 3000});
        window.resize(600, 300);
        window.show();
    }
    TextBox& box(int i) override { return *boxes[i]; }
    void type(int i, const QString& chars) override { QTest::keyClicks(boxes[i]->w, chars); }
    void undo(int i) override { QTest::keyClick(boxes[i]->w, Qt::Key_Z, Qt::ControlModifier); }
    // The widget belongs to its window; the box goes with it.
    void destroy(int i) override {
        delete boxes[i]->w;
        boxes[i].reset();
    }
    void settle() override { QCoreApplication::processEvents(); }
};

template <class T> class SharedDocument : public ::testing::Test {
protected:
    T pair;
    std::array<int, 2> changes{};

    void SetUp() override {
        for (int i : {0, 1})
            pair.box(i).onChange = [this, i] { ++changes[i]; };
        ASSERT_TRUE(pair.box(1).shareDocumentWith(pair.box(0)));
    }
    TextBox& box(int i) { return pair.box(i); }
};

using Pairs = ::testing::Types<ModelPair, RealPair>;
TYPED_TEST_SUITE(SharedDocument, Pairs);

TYPED_TEST(SharedDocument, AnEditThroughEitherBoxShowsInBothAndIsReportedByThatBoxOnly) {
    auto& p = this->pair;
    const struct {
        int through;
        std::function<void(TextBox&)> edit;
        const char16_t* text;
        int changes;
    } steps[] = {
        {0, [](TextBox& b) { b.setText(u"日本😀ab"_qs); }, u"日本😀ab", 1},
        {1,
         [](TextBox& b) {
             b.select(2, 2);
             b.setSelText(u"語"_qs);
         },
         u"日本語ab", 1},
        {1, [&](TextBox&) { p.type(1, u"<i"_qs); }, u"日本語<iab", 2},
        {0,
         [&](TextBox& b) {
             b.setSelStart(7);
             p.type(0, u"x"_qs);
         },
         u"日本語<iabx", 1},
        {0, [](TextBox& b) { b.replaceUtf8(0, 6, "A"); }, u"A語<iabx", 1},
        {1, [](TextBox& b) { b.setUtf8("\r\nz"); }, u"\r\nz", 1},
        {0, [&](TextBox&) { p.undo(0); }, u"\r\nz", 0}, // a new content has no history
    };
    std::array<int, 2> expected{};
    for (const auto& s : steps) {
        s.edit(p.box(s.through));
        p.settle();
        expected[s.through] += s.changes;
        for (int i : {0, 1})
            EXPECT_EQ(p.box(i).text(), QString::fromUtf16(s.text)) << "box " << i;
        EXPECT_EQ(this->changes, expected) << "after an edit through box " << s.through;
    }
}

// The wrap toggle: the user types, switches boxes and undoes in the other one.
TYPED_TEST(SharedDocument, TakingTheDocumentKeepsItsUndoHistory) {
    auto& p = this->pair;
    p.box(0).setText(u"ab"_qs);
    p.box(0).setSelStart(2);
    p.type(0, u"X"_qs);
    p.box(1).setSelStart(1);
    this->changes = {};

    p.box(1).takeSharedDocument();
    EXPECT_EQ(p.box(1).text(), u"abX"_qs);
    EXPECT_EQ(p.box(1).selStart(), 0);
    EXPECT_EQ(p.box(1).selLength(), 0);
    EXPECT_EQ(this->changes, (std::array{0, 1}));

    p.type(1, u"Y"_qs);
    p.box(0).takeSharedDocument();
    EXPECT_EQ(p.box(0).text(), u"YabX"_qs);
    const struct {
        int through;
        const char16_t* text;
    } undos[] = {{0, u"abX"}, {1, u"ab"}};
    for (const auto& u : undos) {
        this->changes = {};
        p.undo(u.through);
        p.settle();
        EXPECT_EQ(p.box(0).text(), QString::fromUtf16(u.text));
        EXPECT_EQ(p.box(1).text(), QString::fromUtf16(u.text));
        EXPECT_EQ(this->changes[u.through], 1);
        EXPECT_EQ(this->changes[1 - u.through], 0);
    }
}

// A change outside the text joined to an edit, as a change of the save
// encoding is to the declaration rewritten with it: undone and redone with
// the edit, once, whichever box the user undoes in.
TYPED_TEST(SharedDocument, AChangeJoinedToAnEditGoesWithItsUndoStep) {
    auto& p = this->pair;
    p.box(0).setText(u"<meta charset=EUC-JP>日本"_qs);
    p.box(0).setSelStart(p.box(0).length());
    p.type(0, u"a"_qs);
    QStringList ran;
    p.box(0).replaceUtf8Joined(14, 20, "Shift_JIS",
                               {[&] { ran << u"undone:"_qs + p.box(0).text(); },
                                [&] { ran << u"redone:"_qs + p.box(0).text(); }});
    p.box(1).setSelStart(p.box(1).length());
    p.type(1, u"b"_qs);
    const QString edited = u"<meta charset=Shift_JIS>日本ab"_qs;
    ASSERT_EQ(p.box(0).text(), edited);
    EXPECT_TRUE(ran.isEmpty());

    p.undo(1); // the "b"
    p.settle();
    EXPECT_TRUE(ran.isEmpty());
    p.undo(1);
    p.settle();
    // Run once the text is as it was before the edit.
    EXPECT_EQ(ran, QStringList{u"undone:<meta charset=EUC-JP>日本a"_qs});
    p.box(0).run(EditCommand::Redo);
    p.settle();
    EXPECT_EQ(p.box(1).text(), u"<meta charset=Shift_JIS>日本a"_qs);
    ASSERT_EQ(ran.size(), 2);
    EXPECT_TRUE(ran[1].startsWith(u"redone:"_qs));
    p.undo(0);
    p.undo(0);
    p.settle();
    EXPECT_EQ(p.box(1).text(), u"<meta charset=EUC-JP>日本"_qs);
    EXPECT_EQ(ran.size(), 3);
}

// Handing one box the other's bytes, as the wrap toggle once carried the
// text over, hands it bytes of its own document.
TYPED_TEST(SharedDocument, SettingTheDocumentsOwnBytesKeepsThem) {
    auto& p = this->pair;
    const QString text = u"日本😀ab\r\n"_qs.repeated(3000);
    p.box(0).setText(text);
    p.box(0).setSelStart(10);
    p.type(0, u"x"_qs);
    this->changes = {};
    p.box(1).setUtf8(p.box(0).utf8());
    EXPECT_EQ(p.box(1).text(), QString(text).insert(10, u'x'));
    EXPECT_EQ(this->changes, (std::array{0, 1}));
}

// Each box converts its own positions; an edit through the other box must
// move them all, also far behind the edit in a text of many blocks.
TYPED_TEST(SharedDocument, PositionsStayRightInBothBoxesAfterEditsThroughEither) {
    auto& p = this->pair;
    const QString needle = u"needle"_qs;
    QString text = u"日本😀ab\r\n"_qs.repeated(5000) + needle + u"語😀z"_qs;
    p.box(0).setText(text);
    const struct {
        int through;
        Pos start, count;
        const char16_t* with;
    } edits[] = {
        {0, 2, 0, u"語"},          // before the pair
        {1, 3, 2, u""},            // the pair itself
        {1, 20000, 9, u"😀😀\r\nx"}, // deep in the text
        {0, 0, 0, u"A"},
    };
    for (const auto& e : edits) {
        const int other = 1 - e.through;
        // Both boxes have looked far into the text before the edit.
        for (int i : {0, 1}) {
            ASSERT_EQ(p.box(i).length(), text.size());
            ASSERT_EQ(p.box(i).indexOf(needle, 0, Qt::CaseSensitive), text.indexOf(needle));
        }
        p.box(other).setSelStart(text.indexOf(needle));
        p.box(e.through).select(e.start, e.count);
        p.box(e.through).setSelText(QString::fromUtf16(e.with));
        text.replace(e.start, e.count, QString::fromUtf16(e.with));

        const Pos at = text.indexOf(needle);
        for (int i : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "box " << i << ", edit at " << e.start);
            TextBox& b = p.box(i);
            EXPECT_EQ(b.length(), text.size());
            EXPECT_EQ(b.indexOf(needle, 0, Qt::CaseSensitive), at);
            EXPECT_EQ(b.charAt(at + 6), QChar(u'語'));
            EXPECT_EQ(b.textRange(text.size() - 4, 9), u"語😀z"_qs);
            EXPECT_EQ(b.textRange(e.start, 4), text.mid(e.start, 4));
        }
        EXPECT_EQ(p.box(other).selStart(), at);
        EXPECT_EQ(p.box(other).selLength(), 0);
        EXPECT_EQ(p.box(e.through).selStart(), e.start + Pos(std::u16string_view(e.with).size()));
    }
}

// Either box may go first; the other goes on with the document, and the last
// one frees it (the leak checker and the sanitizer see to that).
TYPED_TEST(SharedDocument, EitherBoxMayGoFirst) {
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        TypeParam p;
        ASSERT_TRUE(p.box(1).shareDocumentWith(p.box(0)));
        p.box(0).setText(u"one "_qs + QString(1 << 12, u'x'));
        p.box(1).setSelStart(4);
        p.type(1, u"two "_qs);
        p.destroy(first);

        TextBox& rest = p.box(1 - first);
        int changes = 0;
        rest.onChange = [&] { ++changes; };
        EXPECT_EQ(rest.textRange(0, 8), u"one two "_qs);
        rest.setSelStart(0);
        p.type(1 - first, u"0"_qs);
        p.undo(1 - first);
        p.settle();
        EXPECT_EQ(rest.textRange(0, 9), u"one two x"_qs);
        EXPECT_EQ(rest.length(), 8 + (1 << 12));
        EXPECT_EQ(changes, 2);
        p.destroy(1 - first);
    }
}

// What only the real boxes have: edits that come by no handler, and the
// unwrapped box's scroll width.
class SharedDocumentOnScintilla : public ::testing::Test {
protected:
    using B = QsciScintillaBase;
    RealPair pair;
    std::array<int, 2> changes{};

    void SetUp() override {
        for (int i : {0, 1})
            pair.box(i).onChange = [this, i] { ++changes[i]; };
        pair.box(1).shareDocumentWith(pair.box(0));
    }
    qt::ScintillaBox& widget(int i) { return *pair.boxes[i]->w; }
};

// Such an edit (here a message sent straight to Scintilla) is reported from
// the event loop by the box the user works in, whichever box it went through.
TEST_F(SharedDocumentOnScintilla, AnEditByNoHandlerIsReportedOnceByTheBoxInUse) {
    pair.box(1).takeSharedDocument();
    for (int through : {0, 1}) {
        changes = {};
        widget(through).SendScintilla(B::SCI_INSERTTEXT, 0UL, "x");
        pair.settle();
        EXPECT_EQ(changes, (std::array{0, 1})) << "through box " << through;
    }
    EXPECT_EQ(pair.box(0).text(), u"xx"_qs);
}

// The width grows with the longest line drawn and never shrinks by itself.
TEST_F(SharedDocumentOnScintilla, TheUnwrappedBoxMeasuresItsWidthAfreshAfterEditsThroughTheOther) {
    const QString longLine(3000, u'w');
    auto width = [&] {
        widget(0).viewport()->repaint();
        pair.settle();
        return widget(0).send(B::SCI_GETSCROLLWIDTH);
    };
    pair.box(0).setText(longLine);
    const long wide = width();
    ASSERT_GT(wide, 3000);

    pair.box(1).setText(u"short"_qs);
    EXPECT_LT(width(), wide / 10) << "a new content through the other box";

    pair.box(0).setText(longLine);
    ASSERT_EQ(width(), wide);
    pair.box(1).select(0, 2990);
    pair.box(1).setSelText({});
    pair.box(0).takeSharedDocument();
    EXPECT_LT(width(), wide / 10) << "lines shortened through the other box";
}

// Hidden behind the unwrapped box, the wrapped one would otherwise wrap every
// line in the background after each load.
TEST_F(SharedDocumentOnScintilla, TheWrappedBoxWrapsOnlyWhileItIsShown) {
    pair.box(1).setVisible(false);
    pair.box(0).setText(u"a line long enough to wrap in the box\r\n"_qs.repeated(200));
    qt::ScintillaBox& wrapped = widget(1);
    const long lines = wrapped.send(B::SCI_GETLINECOUNT);
    auto displayLines = [&] {
        pair.settle();
        return wrapped.send(B::SCI_VISIBLEFROMDOCLINE, lines);
    };
    pair.boxes[1]->setGeometry({0, 0, 1500, 3000});
    EXPECT_EQ(displayLines(), lines);
    pair.box(1).setVisible(true);
    pair.box(1).takeSharedDocument();
    wrapped.viewport()->repaint();
    EXPECT_GT(displayLines(), lines);
}

} // namespace
} // namespace rilo
