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
    choose(u"wrapItem"_qs); // the wrap box is active
    const FontSpec active{QStringLiteral("IPAGothic"), 13.2, true, false, true, true};
    box(1).setFont(active);
    // The user picks name, size and style; the dialog keeps the effects it
    // was opened with.
    FontSpec picked = Chosen;
    picked.strikethru = picked.underline = true;
    dialog().answers.push_back(picked);
    choose(u"fontItem"_qs);

    const FontSpec preset = dialog().shown.back().font;
    EXPECT_EQ(preset, active);
    FontSpec expected = Chosen;
    expected.strikethru = expected.underline = true;
    EXPECT_EQ(box(0).font(), expected);
    EXPECT_EQ(box(1).font(), expected);
    EXPECT_EQ(box(0).font().size, 10.5);

    choose(u"wrapItem"_qs); // back to the plain box: the same look
    EXPECT_EQ(document().box().font(), expected);
}

// The colour dialog opens at the colour last chosen in it, by either command.
TEST_F(FontColourTest, ColourCommandsSetBothBoxesAndTheDialogOpensAtTheLastChoice) {
    dialog().answers = {Color(0x000000FF), Color(0x00FF0000), ModelCommonDialog::cancel()};
    choose(u"textColourItem"_qs);
    EXPECT_EQ(dialog().shown.back().color, 0u); // black before any choice
    choose(u"backgroundColourItem"_qs);
    EXPECT_EQ(dialog().shown.back().color, 0x000000FFu);
    choose(u"textColourItem"_qs);
    EXPECT_EQ(dialog().shown.back().color, 0x00FF0000u);
    EXPECT_EQ(dialog().kinds(), (QStringList{QStringLiteral("color"), QStringLiteral("color"),
                                             QStringLiteral("color")}));
    expectBoth(box(0).font(), 0x000000FF, 0x00FF0000);
}

TEST_F(FontColourTest, CancelChangesNothing) {
    const FontSpec f{QStringLiteral("Serif"), 9.5, false, false, true, false};
    setBothBoxes(f, 0x00010203, 0x00040506);
    choose(u"printItem"_qs); // cancelled first, as another command's dialog
    for (const QString& command :
         {u"fontItem"_qs, u"textColourItem"_qs, u"backgroundColourItem"_qs}) {
        SCOPED_TRACE(command.toStdString());
        dialog().answers.push_back(ModelCommonDialog::cancel());
        EXPECT_NO_THROW(choose(command));
        expectBoth(f, 0x00010203, 0x00040506);
    }
    EXPECT_TRUE(messages().shown.empty());
}

} // namespace
} // namespace rilo::test
