// The real font dialog: fractional sizes, no effects.
#include "platform/qt/FontChooser.h"
#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace rilo {
namespace {

const FontSpec Preset{QStringLiteral("DejaVu Sans"), 13.2, false, true, true, true};

// Built from Preset and left untouched, the dialog's chosen() must return every field unchanged,
// including the fractional 13.2 size. It must also have no QCheckBox children, so the user cannot
// toggle any effect.
TEST(FontChooserTest, PresetComesBackUnchangedAndOffersNoEffects) {
    qt::FontChooser dialog(Preset);
    EXPECT_EQ(dialog.chosen(), Preset);
    EXPECT_TRUE(dialog.findChildren<QCheckBox*>().isEmpty());
    EXPECT_EQ(dialog.nameList->currentItem()->text(), QStringLiteral("DejaVu Sans"));
    // Row 1 of the style list stands for the preset's first two flags, false and true; the next
    // test picks row 2 and gets true and false.
    EXPECT_EQ(dialog.styleList->currentRow(), 1);
}

// Settings files of older installations name "System", which no machine here
// has: the text is shown in the default family, which the dialog offers.
TEST(FontChooserTest, AFamilyTheMachineLacksIsOfferedAsTheOneItIsShownIn) {
    // Only the name and size are given, so the other FontSpec fields take their defaults.
    qt::FontChooser dialog({QStringLiteral("System"), 13.2});
    EXPECT_EQ(dialog.chosen().name, QString::fromLatin1(DefaultFontFamily));
    ASSERT_NE(dialog.nameList->currentItem(), nullptr);
    EXPECT_EQ(dialog.nameList->currentItem()->text(), QString::fromLatin1(DefaultFontFamily));
    // The missing family is replaced rather than added: the list does not gain a "System" item.
    EXPECT_TRUE(dialog.nameList->findItems(QStringLiteral("System"), Qt::MatchExactly).isEmpty());
}

TEST(FontChooserTest, UserChoosesNameStyleAndFractionalSize) {
    qt::FontChooser dialog(Preset);
    dialog.sizeEdit->clear();
    // keyClicks types key by key, so the dialog sees the edit change as it would from a user.
    QTest::keyClicks(dialog.sizeEdit, QStringLiteral("10.5"));
    dialog.styleList->setCurrentRow(2);
    dialog.nameEdit->clear();
    QTest::keyClicks(dialog.nameEdit, QStringLiteral("DejaVu Serif"));
    // chosen() reads the current state of the name edit, size edit and style list. The last two
    // flags are carried over from Preset, because the dialog offers no control for them.
    EXPECT_EQ(dialog.chosen(),
              (FontSpec{QStringLiteral("DejaVu Serif"), 10.5, true, false, true, true}));

    // Picking a row in the size list replaces the typed size; row 0 holds 8.
    dialog.sizeList->setCurrentRow(0);
    EXPECT_EQ(dialog.chosen().size, 8);
}

// OK's enabled state follows each edit as it happens. A size of 0 disables it, 9 enables it again,
// and an empty name disables it.
TEST(FontChooserTest, OkNeedsANameAndAValidSize) {
    qt::FontChooser dialog(Preset);
    QPushButton* ok = dialog.buttons->button(QDialogButtonBox::Ok);
    dialog.sizeEdit->setText(QStringLiteral("0"));
    EXPECT_FALSE(ok->isEnabled());
    dialog.sizeEdit->setText(QStringLiteral("9"));
    EXPECT_TRUE(ok->isEnabled());
    dialog.nameEdit->clear();
    EXPECT_FALSE(ok->isEnabled());
}

// The common dialog's font command: OK gives the choice, Cancel nothing.
TEST(FontChooserTest, CommonDialogShowsItModally) {
    qt::QtCommonDialog dlg(nullptr);
    for (bool accept : {true, false}) {
        // chooseFont blocks in a modal loop, so each answer is queued on a timer before the call.
        // The timer fires inside that loop and works on the active modal widget.
        QTimer::singleShot(50, [accept] {
            auto* chooser = dynamic_cast<qt::FontChooser*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            // On the Cancel pass the size is changed to 20 before rejecting, and still no value
            // comes back.
            chooser->sizeEdit->setText(accept ? QStringLiteral("10.5") : QStringLiteral("20"));
            accept ? chooser->accept() : chooser->reject();
        });
        const std::optional<FontSpec> chosen = dlg.chooseFont(Preset);
        ASSERT_EQ(chosen.has_value(), accept);
        if (accept) {
            EXPECT_EQ(chosen->size, 10.5);
            // Underline and strikethru have no control in the dialog, yet they still come back
            // from the preset.
            EXPECT_TRUE(chosen->underline && chosen->strikethru);
        }
    }
}

} // namespace
} // namespace rilo
