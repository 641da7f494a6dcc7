// What a screen reader hears of the editing boxes: the text that goes in and
// out, and where the caret goes, in UTF-16 offsets, from the box that is shown.
#include "platform/qt/AccessibleEdits.h"
#include "platform/qt/QtEditBox.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

// Failures show what was heard as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace rilo {
namespace {

// An event of text, caret or selection, as "insert 3 a" and the like.
struct Heard {
    QString said;
    QObject* from = nullptr;
    int at = -1;
    QString removed, inserted;
};
std::vector<Heard> heard;

Heard heardOf(QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        return {QStringLiteral("insert %1 %2").arg(e->changePosition()).arg(e->textInserted()),
                e->object(),
                e->changePosition(),
                {},
                e->textInserted()};
    }
    case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        return {QStringLiteral("remove %1 %2").arg(e->changePosition()).arg(e->textRemoved()),
                e->object(),
                e->changePosition(),
                e->textRemoved(),
                {}};
    }
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        return {QStringLiteral("update %1 %2→%3")
                    .arg(e->changePosition())
                    .arg(e->textRemoved(), e->textInserted()),
                e->object(), e->changePosition(), e->textRemoved(), e->textInserted()};
    }
    case QAccessible::TextCaretMoved:
        return {QStringLiteral("caret %1")
                    .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition()),
                event->object(),
                -1,
                {},
                {}};
    case QAccessible::TextSelectionChanged: {
        auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
        return {QStringLiteral("select %1-%2").arg(e->selectionStart()).arg(e->selectionEnd()),
                e->object(),
                -1,
                {},
                {}};
    }
    default: return {};
    }
}

void listen(QAccessibleEvent* event) {
    Heard h = heardOf(event);
    if (!h.said.isEmpty())
        heard.push_back(std::move(h));
}

// Box 0 unwrapped and box 1 wrapped on one document, as in the editor
// window, with the box of the parameter shown and the other hidden.
class AccessibleEditsTest : public ::testing::TestWithParam<int> {
protected:
    QWidget window;
    std::array<std::unique_ptr<qt::QtEditBox>, 2> boxes{
        std::make_unique<qt::QtEditBox>(&window, false),
        std::make_unique<qt::QtEditBox>(&window, true)};

    void SetUp() override {
        boxes[1]->shareDocumentWith(*boxes[0]);
        for (auto& b : boxes) {
            b->setGeometry({0, 0, 6000, 3000});
            b->setVisible(false);
        }
        shown().setVisible(true);
        window.resize(600, 300);
        window.show();
        shown().setFocus();
        qt::AccessibleEdits::listenInstead(listen);
    }
    void TearDown() override { qt::AccessibleEdits::listenInstead(nullptr); }
    qt::QtEditBox& shown() { return *boxes[GetParam()]; }
    QWidget* widget() { return shown().w; }

    // The text as a screen reader knows it: the box's text when it began to
    // listen, with every edit it heard of since.
    QString known;

    // What was heard since the last call, once the event loop has run.
    QStringList told() {
        QCoreApplication::processEvents();
        QStringList said;
        for (const Heard& h : std::exchange(heard, {})) {
            EXPECT_EQ(h.from, widget()) << "from the hidden box: " << h.said.toStdString();
            if (h.at >= 0) {
                EXPECT_EQ(known.mid(h.at, h.removed.size()), h.removed) << h.said.toStdString();
                known.replace(h.at, h.removed.size(), h.inserted);
            }
            said << h.said;
        }
        return said;
    }
    void commit(const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(widget(), &e);
    }
    void compose(const QString& preedit) {
        QInputMethodEvent e(preedit, {});
        QCoreApplication::sendEvent(widget(), &e);
    }
};

TEST_P(AccessibleEditsTest, TypingDeletingAndReplacingAreToldInUtf16Offsets) {
    shown().setText(QStringLiteral("日本語 text\r\n"));
    told();
    shown().setSelStart(3);
    EXPECT_EQ(told(), QStringList{"caret 3"});

    QTest::keyClicks(widget(), QStringLiteral("a"));
    EXPECT_EQ(told(), (QStringList{"insert 3 a", "caret 4"}));
    // A character beyond the BMP is two code units.
    commit(QStringLiteral("𠮟"));
    EXPECT_EQ(told(), (QStringList{"insert 4 𠮟", "caret 6"}));
    QTest::keyClick(widget(), Qt::Key_Backspace);
    EXPECT_EQ(told(), (QStringList{"remove 4 𠮟", "caret 4"}));
    QTest::keyClick(widget(), Qt::Key_Delete);
    EXPECT_EQ(told(), QStringList{"remove 4  "});

    // Typed over a selection: one edit.
    shown().select(4, 4);
    EXPECT_EQ(told(), (QStringList{"select 4-8", "caret 8"}));
    commit(QStringLiteral("漢字"));
    EXPECT_EQ(told(), (QStringList{"update 4 text→漢字", "select 6-6", "caret 6"}));
    // However much the undo takes back, all of it is told.
    QTest::keyClick(widget(), Qt::Key_Z, Qt::ControlModifier);
    told();
    EXPECT_EQ(known, shown().text());

    // The program's own edits are told too.
    shown().select(0, 3);
    told();
    shown().setSelText(QStringLiteral("本文"));
    EXPECT_EQ(told(), (QStringList{"update 0 日本語→本文", "select 2-2", "caret 2"}));
    // So are those that no operation of the box wraps, from the event loop.
    QAccessible::queryAccessibleInterface(widget())->editableTextInterface()->insertText(
        0, QStringLiteral("「"));
    EXPECT_EQ(told(), (QStringList{"insert 0 「", "caret 0"}));
    EXPECT_EQ(known, shown().text());
}

TEST_P(AccessibleEditsTest, CaretMovesAreToldAndStillnessIsNot) {
    shown().setText(QStringLiteral("𠮟る\r\n次"));
    told();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList heard;
    } moves[] = {
        {Qt::Key_Right, Qt::NoModifier, {"caret 2"}},
        {Qt::Key_Right, Qt::NoModifier, {"caret 3"}},
        {Qt::Key_Down, Qt::NoModifier, {"caret 6"}},
        {Qt::Key_Down, Qt::NoModifier, {}},
        {Qt::Key_Home, Qt::ShiftModifier, {"select 5-6", "caret 5"}},
        {Qt::Key_Home, Qt::ControlModifier, {"select 0-0", "caret 0"}},
        {Qt::Key_End, Qt::ControlModifier, {"caret 6"}},
    };
    for (const auto& m : moves) {
        QTest::keyClick(widget(), m.key, m.modifiers);
        EXPECT_EQ(told(), m.heard) << QKeySequence(m.key | m.modifiers).toString().toStdString();
    }
}

TEST_P(AccessibleEditsTest, TheTextBeingComposedIsNotToldButWhatIsCommittedIs) {
    shown().setText(QStringLiteral("ab"));
    shown().setSelStart(1);
    told();
    compose(QStringLiteral("か"));
    compose(QStringLiteral("かん"));
    EXPECT_EQ(told(), QStringList{});
    commit(QStringLiteral("缶"));
    EXPECT_EQ(told(), (QStringList{"insert 1 缶", "caret 2"}));
    EXPECT_EQ(shown().text(), QStringLiteral("a缶b"));
    EXPECT_EQ(known, shown().text());
}

// A whole document in or out: the event carries the start of its text, never
// all of it.
TEST_P(AccessibleEditsTest, TheTextOfAVeryLargeEditIsCutToItsStart) {
    const QString large = QStringLiteral("日本語𠮟").repeated(10000); // 130000 bytes
    shown().setText(large);
    shown().setText(QString());
    const QStringList edits =
        told().filter(QRegularExpression(QStringLiteral("^(insert|remove) ")));
    ASSERT_EQ(edits.size(), 2);
    for (const QString& edit : edits) {
        const QString text = edit.section(QLatin1Char(' '), 2);
        EXPECT_TRUE(large.startsWith(text));
        EXPECT_LE(text.toUtf8().size(), qt::AccessibleEdits::LargestTextTold);
        EXPECT_GT(text.toUtf8().size(), qt::AccessibleEdits::LargestTextTold - 4);
    }
    EXPECT_TRUE(edits[0].startsWith(QStringLiteral("insert 0 ")));
    EXPECT_TRUE(edits[1].startsWith(QStringLiteral("remove 0 ")));
}

TEST_P(AccessibleEditsTest, NothingIsToldWhileNoScreenReaderListens) {
    qt::AccessibleEdits::listenInstead(nullptr);
    shown().setText(QStringLiteral("abc"));
    QTest::keyClicks(widget(), QStringLiteral("xy"));
    QTest::keyClick(widget(), Qt::Key_Left);
    EXPECT_EQ(told(), QStringList{});
    // Listening again starts from where the caret is.
    qt::AccessibleEdits::listenInstead(listen);
    QTest::keyClick(widget(), Qt::Key_Left);
    EXPECT_EQ(told(), QStringList{"caret 0"});
}

INSTANTIATE_TEST_SUITE_P(PlainAndWrapped, AccessibleEditsTest, ::testing::Values(0, 1),
                         [](const auto& info) {
                             return std::string(info.param == 0 ? "Plain" : "Wrapped");
                         });

} // namespace
} // namespace rilo
