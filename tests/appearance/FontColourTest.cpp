// Font and colour commands on the model toolkit.
#include "support/EditorFixture.h"

namespace rilo::test {
namespace {

const FontSpec Chosen{QStringLiteral("DejaVu Sans"), 10.5, false, true, false, false};

class FontColourTest : public EditorFixture {
protected:
    void setBothBoxes(const FontSpec& f, Color fore, Color back) {
        for (int i = 0; i < 2; ++i) {
            box(i).setFont(f);
            box(i).setForeColor(fore);
            box(i).setBackColor(back);
        }
    }
    void expectBoth(const FontSpec& f, Color fore, Color back) {
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(box(i).font(), f);
            EXPECT_EQ(box(i).foreColor(), fore);
            EXPECT_EQ(box(i).backColor(), back);
        }
    }
};

TEST_F(FontColourTest, FontIsPresetFromTheActiveBoxAndSetOnBothWithEffectsCarried) {
    form->wrapItem->trigger(); // the wrap box is active
    const FontSpec active{QStringLiteral("IPAGothic"), 13.2, true, false, true, true};
    box(1).setFont(active);
    FontSpec preset;
    int flags = 0;
    dialog().answers.push_back([&](CommonDialog& d) {
        preset = d.font;
        flags = d.flags;
        // The user picks name, size and style; the dialog has no effects.
        d.font.name = Chosen.name;
        d.font.size = Chosen.size;
        d.font.bold = Chosen.bold;
        d.font.italic = Chosen.italic;
        return true;
    });
    form->fontItem->trigger();

    EXPECT_EQ(preset, active);
    EXPECT_EQ(flags, 3);
    FontSpec expected = Chosen;
    expected.strikethru = expected.underline = true;
    EXPECT_EQ(box(0).font(), expected);
    EXPECT_EQ(box(1).font(), expected);
    EXPECT_EQ(box(0).font().size, 10.5);

    form->wrapItem->trigger(); // back to the plain box: the same look
    EXPECT_EQ(form->document().box().font(), expected);
}

TEST_F(FontColourTest, ColourCommandsSetBothBoxesFromTheDialogAsLastLeft) {
    dialog().color = 0x00123456; // what an earlier command left
    Color seen = 0;
    dialog().answers.push_back([&](CommonDialog& d) {
        seen = d.color;
        d.color = 0x000000FF;
        return true;
    });
    form->textColourItem->trigger();
    EXPECT_EQ(seen, 0x00123456u);

    dialog().answers.push_back([&](CommonDialog& d) {
        seen = d.color;
        d.color = 0x00FF0000;
        return true;
    });
    form->backgroundColourItem->trigger();
    EXPECT_EQ(seen, 0x000000FFu);
    EXPECT_EQ(dialog().shown, (QStringList{QStringLiteral("color"), QStringLiteral("color")}));
    expectBoth(box(0).font(), 0x000000FF, 0x00FF0000);
}

TEST_F(FontColourTest, CancelChangesNothingWhateverCancelErrorHolds) {
    const FontSpec f{QStringLiteral("Serif"), 9.5, false, false, true, false};
    setBothBoxes(f, 0x00010203, 0x00040506);
    MenuItem* commands[] = {form->fontItem, form->textColourItem, form->backgroundColourItem};
    for (bool cancelError : {false, true}) {
        for (MenuItem* command : commands) {
            SCOPED_TRACE(command->caption().toStdString() + (cancelError ? " CancelError" : ""));
            dialog().cancelError = cancelError;
            dialog().answers.push_back([](CommonDialog& d) {
                d.font.name = QStringLiteral("Changed");
                d.color = 0x00FFFFFF;
                return false;
            });
            EXPECT_NO_THROW(command->trigger());
            expectBoth(f, 0x00010203, 0x00040506);
        }
    }
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(FontColourTest, CancelAfterAPrintCommandSetCancelErrorChangesNothing) {
    setBothBoxes(box(0).font(), 0x00010203, 0x00040506);
    form->printItem->trigger(); // cancelled; leaves cancelError set
    ASSERT_TRUE(dialog().cancelError);
    form->textColourItem->trigger();
    form->backgroundColourItem->trigger();
    expectBoth(box(0).font(), 0x00010203, 0x00040506);
}

} // namespace
} // namespace rilo::test
