// The text box contract, run against the model box, the real QScintilla box
// and the real single-line box alike: what the editor's logic relies on must
// hold for all of them.
#include "platform/model/ModelControls.h"
#include "platform/model/ModelTextBox.h"
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtLineEdit.h"
#include "support/ChangeCounter.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace rilo {
namespace {

// How the keyboard focus leaves a box for a button beside it.
enum class FocusMove { ClickOnButton, ProgramSetsFocus };

// What a user does to a box, for each kind of box.
struct BoxUnderTest {
    // The box the assertions read and assign through; the other methods act on it the way a user
    // would, through keys and the mouse for a real box and through direct calls for the model.
    virtual ~BoxUnderTest() = default;
    virtual TextBox& box() = 0;
    // Selects with Shift and the arrow keys from anchor to caret, the text
    // being on one line.
    virtual void selectByKeys(Pos anchor, Pos caret) = 0;
    // Takes the keyboard focus away from the box. `how` says whether a mouse click or the program
    // moves it. The model ignores `how`.
    virtual void moveFocusToButton(FocusMove how) = 0;
    // Types the characters one after another. In a test string, '\r' stands for pressing Enter.
    virtual void type(const QString& chars) = 0;
    virtual void ctrlN() = 0;
    virtual void backspace() = 0;
    // Pastes `text` at the caret. The real box puts it on the system clipboard and presses Ctrl+V.
    // The model pastes it directly.
    virtual void pasteFromClipboard(const QString& text) = 0;
    virtual void undo() = 0;
};

// Drives the model box without any window. The box and the button are given the same ModelFocus,
// which is how the button's setFocus leaves the box unfocused, as the focus tests require.
struct ModelBox : BoxUnderTest {
    // Declared before `b` and `button` so that it is built before they are handed its address.
    ModelFocus focus;
    ModelTextBox b{&focus};
    ModelButton button{&focus};
    TextBox& box() override { return b; }
    void selectByKeys(Pos anchor, Pos caret) override {
        // No keys reach the model: the same range is selected from its lower end. For example,
        // anchor 2 and caret 1 give select(1, 1). The direction is lost, which is why
        // RealBoxSelection leaves the model out.
        b.select(std::min(anchor, caret), std::abs(caret - anchor));
    }
    void moveFocusToButton(FocusMove) override { button.setFocus(); }
    void type(const QString& chars) override { b.type(chars); }
    // Sends the model's Ctrl+N key code through typeKey, the same path a typed key takes.
    void ctrlN() override { b.typeKey(keys::CtrlN); }
    void backspace() override { b.typeKey(keys::Backspace); }
    void pasteFromClipboard(const QString& text) override { b.paste(text); }
    void undo() override { b.undo(); }
};

// A real box in a window of its own, with a button to take the focus.
template <class B> struct RealUser : BoxUnderTest {
    // Declared first, so the window is built before `button` and `b` are given its address and is
    // destroyed after them.
    QWidget window;
    QPushButton button{QStringLiteral("登録"), &window};
    B b;
    template <class... Args>
    explicit RealUser(const Rect& geometry, Args... args) : b(&window, args...) {
        b.setGeometry(geometry);
        button.move(0, 250);
        window.resize(600, 300);
        window.show();
        window.activateWindow();
        // Key clicks sent to `b.w` only reach the box once its window is active. If the window
        // never becomes active, ADD_FAILURE records a non-fatal failure and the fixture carries
        // on, so later checks still run.
        if (!QTest::qWaitForWindowActive(&window))
            ADD_FAILURE() << "the test window never became active";
        b.setFocus();
    }
    TextBox& box() override { return b; }
    void selectByKeys(Pos anchor, Pos caret) override {
        // Home goes to the start of the single line. Plain Right presses then move the caret to
        // the anchor without selecting, and Shift+arrow presses extend one code unit at a time
        // towards the caret. For example, anchor 2 and caret 1 give Home, Right, Right, then
        // Shift+Left.
        QTest::keyClick(b.w, Qt::Key_Home);
        for (Pos i = 0; i < anchor; ++i)
            QTest::keyClick(b.w, Qt::Key_Right);
        // With anchor equal to caret the loop sends no Shift keys, which leaves an empty selection
        // at the anchor.
        for (Pos i = anchor; i != caret; i += caret > anchor ? 1 : -1)
            QTest::keyClick(b.w, caret > anchor ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
    }
    void moveFocusToButton(FocusMove how) override {
        // A real mouse click on the button, or a program call with OtherFocusReason. The focus
        // tests check both ways.
        if (how == FocusMove::ClickOnButton)
            QTest::mouseClick(&button, Qt::LeftButton);
        else
            button.setFocus(Qt::OtherFocusReason);
    }
    void type(const QString& chars) override {
        // Each character goes as its own key event, so the box raises a key press for each one.
        // This is what TypedKeysRaiseKeyPressBeforeTheChange counts.
        for (QChar c : chars) {
            if (c == QLatin1Char('\r'))
                QTest::keyClick(b.w, Qt::Key_Return);
            else
                QTest::keyClicks(b.w, QString(c));
        }
    }
    void ctrlN() override { QTest::keyClick(b.w, Qt::Key_N, Qt::ControlModifier); }
    void backspace() override { QTest::keyClick(b.w, Qt::Key_Backspace); }
    void pasteFromClipboard(const QString& text) override {
        QApplication::clipboard()->setText(text);
        // Ctrl+V makes the box run its own paste, so the change and the undo step come from the
        // box rather than from a setText call.
        QTest::keyClick(b.w, Qt::Key_V, Qt::ControlModifier);
    }
    // Ctrl+Z runs the box's own undo. PasteAndUndoRaiseOneChangeEach expects one press to take
    // back a whole paste.
    void undo() override { QTest::keyClick(b.w, Qt::Key_Z, Qt::ControlModifier); }
};

struct RealBox : RealUser<qt::QtEditBox> {
    // A QScintilla box with a geometry far larger than its 600 by 300 window. `false` goes to the
    // QtEditBox constructor.
    RealBox() : RealUser({0, 0, 6000, 3000}, false) {}
};

struct RealLineBox : RealUser<qt::QtLineEdit> {
    // The single-line box takes no extra constructor arguments.
    RealLineBox() : RealUser({0, 0, 6000, 300}) {}
};

template <class T> class TextBoxContract : public ::testing::Test {
protected:
    T user;
    // Bound from `user`, which must therefore be declared before it: members are initialised in
    // declaration order.
    TextBox& box = user.box();
    // The key presses and changes in the order they happen. A key press is recorded as "key:" with
    // its code, and a change as "change:" with the whole text at that moment.
    QStringList events;
    // Counts around the handler that records the events.
    std::optional<test::ChangeCounter> changes;

    void SetUp() override {
        // Recording the text in each change entry shows what the handler saw, such as "change:a"
        // before "change:a<".
        box.onChange = [this] { events << QStringLiteral("change:") + box.text(); };
        // The key arrives by reference; the recorder only reads it. The codes the tests expect are
        // 97 for 'a', 60 for '<', 8 for Backspace and 14 for Ctrl+N.
        box.onKeyPress = [this](int& key) { events << QStringLiteral("key:%1").arg(key); };
        // Emplaced last, after both handlers are in place. Tests that later replace onChange count
        // their own calls instead.
        changes.emplace(box);
    }
};

using Boxes = ::testing::Types<ModelBox, RealBox, RealLineBox>;
// Each TYPED_TEST of TextBoxContract runs three times, once with each box in Boxes.
TYPED_TEST_SUITE(TextBoxContract, Boxes);

// Enter breaks the line only where there are lines.
template <class T> class MultiLineBoxContract : public TextBoxContract<T> {};
using MultiLineBoxes = ::testing::Types<ModelBox, RealBox>;
// Leaves the single-line box out, since it has no lines to break or scroll.
TYPED_TEST_SUITE(MultiLineBoxContract, MultiLineBoxes);

// Selecting from 2 for 3 gives "cde". Replacing it with "XY" gives "ab" + "XY" + "f", with the
// caret at 2 + 2 = 4 and nothing selected.
TYPED_TEST(TextBoxContract, SettingSelTextReplacesSelectionAndLeavesCaretAfterIt) {
    auto& b = this->box;
    b.setText(QStringLiteral("abcdef"));
    b.setSelStart(2);
    b.setSelLength(3);
    EXPECT_EQ(b.selText(), QStringLiteral("cde"));
    b.setSelText(QStringLiteral("XY"));
    EXPECT_EQ(b.text(), QStringLiteral("abXYf"));
    EXPECT_EQ(b.selStart(), 4);
    EXPECT_EQ(b.selLength(), 0);
}

// Every out-of-range value is clipped to the text's length of 3. Start 2 with length 2 selects
// only "c", start 99 becomes 3, and select(1, 5) keeps only "bc".
TYPED_TEST(TextBoxContract, SelectionNeverRunsPastTheEnd) {
    auto& b = this->box;
    b.setText(QStringLiteral("abc"));
    b.setSelStart(2);
    b.setSelLength(2);
    EXPECT_EQ(b.selText(), QStringLiteral("c"));
    b.setSelStart(99);
    EXPECT_EQ(b.selStart(), 3);
    EXPECT_EQ(b.selLength(), 0);
    b.select(1, 5);
    EXPECT_EQ(b.selStart(), 1);
    EXPECT_EQ(b.selText(), QStringLiteral("bc"));
}

// A position inside a surrogate pair stands for the one after the pair.
TYPED_TEST(TextBoxContract, PositionsConvertBetweenCodeUnitsAndBytes) {
    auto& b = this->box;
    b.setText(QString::fromUtf8("a検𠀋b"));
    // 'a' takes 1 byte, 検 takes 3 and 𠀋 takes 4 bytes and 2 code units. Unit 2 is therefore byte
    // 4, unit 3 falls inside the pair and maps to byte 8 like unit 4, and 'b' at unit 5 is byte 9.
    const std::pair<Pos, qint64> units[] = {{0, 0}, {1, 1}, {2, 4}, {3, 8}, {4, 8}, {5, 9}};
    for (const auto& [unit, byte] : units)
        EXPECT_EQ(b.toByte(unit), byte) << unit;
    const std::pair<qint64, Pos> bytes[] = {{0, 0}, {1, 1}, {4, 2}, {8, 4}, {9, 5}};
    for (const auto& [byte, unit] : bytes)
        EXPECT_EQ(b.toUtf16(byte), unit) << byte;
}

// The earlier selection from 1 for 2 would still fit the new text. It is dropped anyway, so
// setText resets the caret and selection rather than clipping them.
TYPED_TEST(TextBoxContract, SettingTextPutsCaretAtStartWithNothingSelected) {
    auto& b = this->box;
    b.setText(QStringLiteral("one"));
    b.setSelStart(1);
    b.setSelLength(2);
    b.setText(QStringLiteral("two\r\nlines"));
    EXPECT_EQ(b.selStart(), 0);
    EXPECT_EQ(b.selLength(), 0);
}

// A change is counted per call, not per actual difference. Setting the same text again counts, and
// so does inserting an empty string at an empty selection. Replacing "bc" (from 1 for 2) with
// "xyz" gives "axyz".
TYPED_TEST(TextBoxContract, EveryAssignmentRaisesChangeExactlyOnce) {
    auto& b = this->box;
    b.setText(QStringLiteral("abc"));
    EXPECT_EQ(this->changes->count(), 1);
    b.setText(QStringLiteral("abc")); // the same text is still a change
    EXPECT_EQ(this->changes->count(), 2);
    b.setSelStart(1);
    b.setSelText(QString()); // nothing selected, nothing inserted
    EXPECT_EQ(this->changes->count(), 3);
    b.setSelLength(2);
    b.setSelText(QStringLiteral("xyz"));
    EXPECT_EQ(this->changes->count(), 4);
    EXPECT_EQ(b.text(), QStringLiteral("axyz"));
}

// The handler answers a '<' before the caret by inserting "/>". That assignment raises a second
// change while the first is still running, so depth reaches 2. The inner call sees '>' before the
// caret and stops, leaving "a</>b" with the caret after "/>" at 4.
TYPED_TEST(TextBoxContract, ChangeHandlerThatAssignsSeesANestedChange) {
    auto& b = this->box;
    b.setText(QStringLiteral("ab"));
    int depth = 0, deepest = 0, calls = 0;
    b.onChange = [&] {
        ++depth;
        ++calls;
        deepest = std::max(deepest, depth);
        if (b.charAt(b.selStart() - 1) == QLatin1Char('<'))
            b.setSelText(QStringLiteral("/>"));
        --depth;
    };
    b.setSelStart(1);
    b.setSelText(QStringLiteral("<"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(deepest, 2);
    EXPECT_EQ(b.text(), QStringLiteral("a</>b"));
    EXPECT_EQ(b.selStart(), 4);
}

TYPED_TEST(TextBoxContract, LineBreaksAndNulSurviveExactly) {
    auto& b = this->box;
    // CR LF, a lone LF, a lone CR and a NUL must all come back unconverted. Positions 5 to 8 are
    // 'c', '\r', 'd' and NUL.
    const QString text = QStringLiteral("a\r\nb\nc\rd") + QChar(0) + QStringLiteral("e\r\n");
    b.setText(text);
    EXPECT_EQ(b.text(), text);
    EXPECT_EQ(b.length(), text.size());
    b.setSelStart(5);
    b.setSelLength(4);
    EXPECT_EQ(b.selText(), QStringLiteral("c\rd") + QChar(0));
}

TYPED_TEST(TextBoxContract, PositionsCountUtf16CodeUnits) {
    auto& b = this->box;
    // Two Japanese characters, one character outside the BMP (two code units).
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    // 日 is at 0 and 本 at 1, the emoji takes 2 and 3, a and b are 4 and 5, CR LF is 6 and 7, and テ
    // is 8, for a length of 9. charAt(9) is past the end and gives a null QChar.
    b.setText(QStringLiteral("日本") + face + QStringLiteral("ab\r\nテ"));
    EXPECT_EQ(b.length(), 9);
    b.setSelStart(4);
    b.setSelLength(2);
    EXPECT_EQ(b.selText(), QStringLiteral("ab"));
    EXPECT_EQ(b.charAt(1), QChar(u'本'));
    EXPECT_EQ(b.charAt(8), QChar(u'テ'));
    EXPECT_TRUE(b.charAt(9).isNull());
    EXPECT_EQ(b.textRange(2, 2), face);
    b.setSelStart(2);
    b.setSelText(QStringLiteral("語"));
    EXPECT_EQ(b.selStart(), 3);
    EXPECT_EQ(b.text(), QStringLiteral("日本語") + face + QStringLiteral("ab\r\nテ"));
}

TYPED_TEST(TextBoxContract, TypedKeysRaiseKeyPressBeforeTheChange) {
    auto& b = this->box;
    b.setText(QString());
    this->events.clear();
    this->changes->reset();
    // Each character raises its key press before its change, so the two pairs come in order: 97
    // then "a", and 60 then "a<".
    this->user.type(QStringLiteral("a<"));
    EXPECT_EQ(this->events, (QStringList{QStringLiteral("key:97"), QStringLiteral("change:a"),
                                         QStringLiteral("key:60"), QStringLiteral("change:a<")}));
    EXPECT_EQ(this->changes->count(), 2);
}

// The line at the top comes back where it was put, clipped to the text, and
// the caret stays.
TYPED_TEST(MultiLineBoxContract, TheFirstVisibleLineIsSetAndRead) {
    TextBox& box = this->box;
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("line %1\r\n").arg(i);
    box.setText(lines);
    box.setSelStart(5);
    // With 200 lines, 40 is in range and is kept as it is, while -3 is clipped to 0.
    box.setFirstVisibleLine(40);
    EXPECT_EQ(box.firstVisibleLine(), 40);
    EXPECT_EQ(box.selStart(), 5);
    box.setFirstVisibleLine(-3);
    EXPECT_EQ(box.firstVisibleLine(), 0);
}

TYPED_TEST(MultiLineBoxContract, ScrollingRaisesViewMovedAndShowsOtherBytes) {
    TextBox& box = this->box;
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("line %1\r\n").arg(i);
    box.setText(lines);
    // if constexpr discards this call for the real box types, so it is only compiled where `b` is
    // a ModelTextBox. It gives the model a view of 20 lines to report.
    if constexpr (std::is_same_v<TypeParam, ModelBox>)
        this->user.b.setLinesInView(20);
    // The real box shows the new text, at its caret, when it next draws.
    QTest::qWait(50);
    // The view before scrolling. After scrolling, the new view must start past this one's end,
    // which shows it really moved.
    const TextBox::ByteRange top = box.bytesInView();
    int moved = 0;
    box.onViewMoved = [&] { ++moved; };
    box.setFirstVisibleLine(100);
    // The real box tells when it has drawn the lines.
    for (int waited = 0; moved == 0 && waited < 3000; waited += 10)
        QTest::qWait(10);
    EXPECT_GT(moved, 0);
    const TextBox::ByteRange view = box.bytesInView();
    EXPECT_EQ(view.from, box.utf8().indexOf("line 100\r\n"));
    EXPECT_GT(view.from, top.to);
}

TYPED_TEST(MultiLineBoxContract, EnterInsertsCrLfAndBackspaceDeletesOneCharacter) {
    auto& b = this->box;
    b.setText(QString());
    // "\r" stands for Enter, which must insert CR LF, so the text becomes "x\r\ny".
    this->user.type(QStringLiteral("x\ry"));
    EXPECT_EQ(b.text(), QStringLiteral("x\r\ny"));
    this->events.clear();
    this->user.backspace();
    // The caret is after 'y', so Backspace removes only that one character, and the key press
    // comes before the change.
    EXPECT_EQ(this->events, (QStringList{QStringLiteral("key:8"), QStringLiteral("change:x\r\n")}));
}

TYPED_TEST(TextBoxContract, BackspaceDeletesOneCharacterAfterItsKeyPress) {
    auto& b = this->box;
    b.setText(QStringLiteral("xy"));
    b.setSelStart(2);
    this->events.clear();
    this->user.backspace();
    // Backspace at the end of "xy" removes just 'y'.
    EXPECT_EQ(this->events, (QStringList{QStringLiteral("key:8"), QStringLiteral("change:x")}));
}

TYPED_TEST(TextBoxContract, CtrlNGivesCode14AndInsertsNothing) {
    auto& b = this->box;
    b.setText(QStringLiteral("abc"));
    this->events.clear();
    this->changes->reset();
    this->user.ctrlN();
    // Ctrl+N must reach onKeyPress as code 14 while leaving the text alone and raising no change.
    EXPECT_EQ(this->events, QStringList{QStringLiteral("key:14")});
    EXPECT_EQ(this->changes->count(), 0);
    EXPECT_EQ(b.text(), QStringLiteral("abc"));
}

TYPED_TEST(TextBoxContract, PasteAndUndoRaiseOneChangeEach) {
    auto& b = this->box;
    b.setText(QStringLiteral("ab"));
    b.setSelStart(1);
    this->changes->reset();
    // The paste inserts "XYZ" at position 1 as a single change, and one Ctrl+Z takes the whole
    // insertion back as a second change.
    this->user.pasteFromClipboard(QStringLiteral("XYZ"));
    EXPECT_EQ(b.text(), QStringLiteral("aXYZb"));
    EXPECT_EQ(this->changes->count(), 1);
    this->user.undo();
    EXPECT_EQ(b.text(), QStringLiteral("ab"));
    EXPECT_EQ(this->changes->count(), 2);
}

// The UTF-8 form is the same text: a leading U+FEFF is a character like any
// other, and a new content behaves as setText's.
TYPED_TEST(TextBoxContract, Utf8FormHoldsTheSameText) {
    TextBox& box = this->box;
    const QString text = u"\uFEFFa\r\nあ😀b"_qs;
    // The text starts with U+FEFF, which must stay as the first character rather than be dropped
    // on the way in or out.
    box.setUtf8(text.toUtf8());
    EXPECT_EQ(this->changes->count(), 1);
    EXPECT_EQ(box.text(), text);
    EXPECT_EQ(box.utf8().toByteArray(), text.toUtf8());
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), 0);
    EXPECT_EQ(box.textRange(0, 2), u"\uFEFFa"_qs);
    // An empty byte array empties the box and still counts as a change.
    box.setUtf8({});
    EXPECT_EQ(this->changes->count(), 2);
    EXPECT_EQ(box.text(), QString());
}

TYPED_TEST(TextBoxContract, ReplacingUtf8BytesIsOneChangeWithTheCaretAfter) {
    TextBox& box = this->box;
    box.setText(u"aあ😀b"_qs);
    this->changes->reset();
    const struct {
        qint64 from, to;
        const char* with;
        const char16_t* text;
        Pos caret;
    } steps[] = {
        {1, 8, "x", u"axb", 2}, // あ and 😀 are bytes 1 to 8
        {1, 2, "", u"ab", 1},   // deleting
        {2, 2, "😀", u"ab😀", 4}, // inserting at the end
        {0, 0, "\r\n", u"\r\nab😀", 2},
    };
    int expectedChanges = 0;
    for (const auto& s : steps) {
        box.replaceUtf8(s.from, s.to, QByteArray(s.with));
        EXPECT_EQ(box.text(), QString::fromUtf16(s.text));
        EXPECT_EQ(box.selStart(), s.caret);
        EXPECT_EQ(box.selLength(), 0);
        EXPECT_EQ(this->changes->count(), ++expectedChanges);
    }
}

TYPED_TEST(TextBoxContract, IndexOfFindsOccurrencesFromAPosition) {
    TextBox& box = this->box;
    constexpr auto Exact = Qt::CaseSensitive;
    constexpr auto Folded = Qt::CaseInsensitive;
    const struct {
        const char16_t* text;
        const char* what;
        Pos from;
        Qt::CaseSensitivity cs;
        Pos found;
    } cases[] = {
        {u"😀ab あab AB ab", "ab", 0, Exact, 2},
        {u"😀ab あab AB ab", "ab", 1, Exact, 2}, // from inside the pair: the next character on
        {u"😀ab あab AB ab", "ab", 3, Exact, 6},
        {u"😀ab あab AB ab", "ab", 7, Exact, 12},
        {u"😀ab あab AB ab", "ab", 13, Exact, -1},
        {u"😀ab あab AB ab", "AB", 0, Exact, 9},
        {u"😀ab あab AB ab", "あa", 0, Exact, 5},
        {u"😀ab あab AB ab", "😀a", 0, Exact, 0},
        {u"😀ab あab AB ab", "ab", 99, Exact, -1},
        {u"😀ab あab AB ab", "ab", -5, Exact, 2},
        {u"😀ab あab AB ab", "", 3, Exact, 3},
        {u"😀ab あab AB ab", "", 14, Exact, -1},
        {u"😀ab あab AB ab", "abc", 0, Exact, -1},
        {u"😀ab あab AB ab", "aB", 3, Folded, 6},
        {u"😀ab あab AB ab", "aB", 7, Folded, 9},
        {u"😀ab あab AB ab", "あA", 0, Folded, 5},
        {u"x\u212Aey key", "KEY", 0, Folded, 1}, // the Kelvin sign folds to k
        {u"x\u017Fun", "SUN", 0, Folded, 1},     // the long s to s
        {u"x\u212Aey", "ey", 0, Folded, 2},
        {u"ΣΑΣ σας", "σας", 0, Folded, 0},
    };
    for (const auto& c : cases) {
        // Each case sets its own text, so a case never depends on the one before it.
        box.setText(QString::fromUtf16(c.text));
        EXPECT_EQ(box.indexOf(QString::fromUtf8(c.what), c.from, c.cs), c.found)
            << c.what << " from " << c.from;
    }
}

// Selection and focus. A window's button reads the selection of a box the
// user has just left (the entry editor stores the caret's distance from the
// end of its opening tag), so losing the focus must not change what the box
// reports, whichever way the selection was made.
TYPED_TEST(TextBoxContract, SelectionSurvivesTheFocusLeavingTheBox) {
    TextBox& box = this->box;
    const struct {
        Pos anchor, caret;
        FocusMove how;
    } cases[] = {
        {1, 2, FocusMove::ClickOnButton},    {2, 1, FocusMove::ClickOnButton},
        {0, 3, FocusMove::ClickOnButton},    {3, 0, FocusMove::ClickOnButton},
        {2, 2, FocusMove::ClickOnButton},    {1, 2, FocusMove::ProgramSetsFocus},
        {2, 1, FocusMove::ProgramSetsFocus},
    };
    // The cases cover both directions, an empty selection (2 to 2), and both ways of moving the
    // focus.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.anchor << " to " << c.caret << ", "
                     << (c.how == FocusMove::ClickOnButton ? "button clicked" : "setFocus"));
        box.setText(QStringLiteral("<b>"));
        box.setFocus();
        this->user.selectByKeys(c.anchor, c.caret);
        // Anchor 2 and caret 1, for example, give start 1 and length 1, and the selected text "b".
        const Pos start = std::min(c.anchor, c.caret), length = std::abs(c.caret - c.anchor);
        ASSERT_EQ(box.selStart(), start);
        ASSERT_EQ(box.selLength(), length);

        this->user.moveFocusToButton(c.how);
        ASSERT_FALSE(box.hasFocus());
        EXPECT_EQ(box.selStart(), start);
        EXPECT_EQ(box.selLength(), length);
        EXPECT_EQ(box.selText(), QStringLiteral("<b>").mid(start, length));

        box.setFocus();
        EXPECT_EQ(box.selStart(), start) << "focus back";
        EXPECT_EQ(box.selLength(), length) << "focus back";
    }
}

TYPED_TEST(TextBoxContract, SelectionSetWhileUnfocusedIsTheOneTypingReplacesLater) {
    TextBox& box = this->box;
    box.setText(QStringLiteral("<abc>"));
    box.setFocus();
    this->user.moveFocusToButton(FocusMove::ClickOnButton);
    ASSERT_FALSE(box.hasFocus());

    // While the box is unfocused, assignments are clipped just as when it is focused: 9 becomes
    // the length 5, and length 9 from 1 keeps "abc>".
    box.setSelStart(9);
    EXPECT_EQ(box.selStart(), 5);
    EXPECT_EQ(box.selLength(), 0);
    box.setSelStart(1);
    box.setSelLength(9);
    EXPECT_EQ(box.selStart(), 1);
    EXPECT_EQ(box.selText(), QStringLiteral("abc>"));
    box.select(1, 3);
    EXPECT_EQ(box.selText(), QStringLiteral("abc"));

    box.setFocus();
    EXPECT_EQ(box.selStart(), 1);
    EXPECT_EQ(box.selLength(), 3);
    // After the focus comes back, typing replaces the selection set while unfocused, "abc", giving
    // "<i>" with the caret after 'i' at 2.
    this->user.type(QStringLiteral("i"));
    EXPECT_EQ(box.text(), QStringLiteral("<i>"));
    EXPECT_EQ(box.selStart(), 2);
}

// The model has no direction to keep; a real box's selection goes on from
// the end the user left the caret at, after the focus has been elsewhere.
template <class T> class RealBoxSelection : public TextBoxContract<T> {};
using RealBoxes = ::testing::Types<RealBox, RealLineBox>;
// Only real boxes, since the model keeps no selection direction.
TYPED_TEST_SUITE(RealBoxSelection, RealBoxes);

TYPED_TEST(RealBoxSelection, ShiftArrowsGoOnFromTheCaretAfterTheFocusComesBack) {
    TextBox& box = this->box;
    const struct {
        Pos anchor, caret;
        Qt::Key arrow;
        const char* selected;
    } cases[] = {
        {1, 2, Qt::Key_Right, "b>"},
        {2, 1, Qt::Key_Left, "<b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        box.setText(QStringLiteral("<b>"));
        box.setFocus();
        this->user.selectByKeys(c.anchor, c.caret);
        this->user.moveFocusToButton(FocusMove::ClickOnButton);
        box.setFocus();
        // From caret 2, Shift+Right extends "b" to "b>". From caret 1, Shift+Left extends "b" to
        // "<b". Either result shows which end the caret kept while the focus was elsewhere.
        QTest::keyClick(this->user.b.w, c.arrow, Qt::ShiftModifier);
        EXPECT_EQ(box.selText(), QString::fromUtf8(c.selected));
    }
}

} // namespace
} // namespace rilo
