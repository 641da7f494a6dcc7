// The wrap toggle in the editor window on the real toolkit: both editing
// boxes show one document, so a toggle copies nothing and keeps the undo
// history.
#include "editor/Form1.h"
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"

#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using B = QsciScintillaBase;

TEST(WrapToggleQt, TypingBeforeTheToggleIsUndoneInTheOtherBox) {
    qt::QtToolkit tk;
    Form1 form{tk, Startup{}};
    form.Form_Load();
    form.show();
    auto widget = [&](int i) { return dynamic_cast<qt::QtEditBox&>(*form.Text1[i]).w; };
    ASSERT_EQ(widget(0)->send(B::SCI_GETDOCPOINTER), widget(1)->send(B::SCI_GETDOCPOINTER));

    form.activeBox().setText(u"ab"_qs);
    const int first = form.st.actbox;
    QTest::keyClicks(widget(first), u"xy"_qs);
    form.st.dirty = 0;
    form.utan->trigger();
    const int second = form.st.actbox;
    ASSERT_NE(second, first);
    EXPECT_EQ(form.activeBox().text(), u"xyab"_qs);
    EXPECT_EQ(form.activeBox().selStart(), 0);
    EXPECT_EQ(form.st.dirty, -1);

    QTest::keyClick(widget(second), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.activeBox().text(), u"ab"_qs);
    form.utan->trigger();
    EXPECT_EQ(form.activeBox().text(), u"ab"_qs);
}

} // namespace
} // namespace rilo
