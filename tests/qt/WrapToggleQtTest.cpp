// The wrap toggle in the editor window on the real toolkit: both editing
// boxes show one document, so a toggle copies nothing and keeps the undo
// history.
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"
#include "support/QtEditorDriver.h"
#include "ui/EditorWindow.h"

#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using Ui = test::QtEditorDriver;

using B = QsciScintillaBase;

TEST(WrapToggleQt, TypingBeforeTheToggleIsUndoneInTheOtherBox) {
    qt::QtToolkit tk;
    EditorWindow form{tk, Startup{}};
    form.load();
    form.show();
    auto widget = [&](int i) {
        return dynamic_cast<qt::QtEditBox&>(*form.documents().current().boxes().both()[i]).w;
    };
    ASSERT_EQ(widget(0)->send(B::SCI_GETDOCPOINTER), widget(1)->send(B::SCI_GETDOCPOINTER));

    form.documents().current().box().setText(u"ab"_qs);
    const int first = (form.documents().wrapOn() ? 1 : 0);
    QTest::keyClicks(widget(first), u"xy"_qs);
    form.documents().current().markSaved();
    Ui::choose(QStringLiteral("wrapItem"));
    const int second = (form.documents().wrapOn() ? 1 : 0);
    ASSERT_NE(second, first);
    EXPECT_EQ(form.documents().current().box().text(), u"xyab"_qs);
    EXPECT_EQ(form.documents().current().box().selStart(), 0);
    EXPECT_TRUE(form.documents().current().modified());

    QTest::keyClick(widget(second), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.documents().current().box().text(), u"ab"_qs);
    Ui::choose(QStringLiteral("wrapItem"));
    EXPECT_EQ(form.documents().current().box().text(), u"ab"_qs);
}

} // namespace
} // namespace rilo
