// The palette store, the palette window and insertion, on the model toolkit.
#include "palette/Form2.h"
#include "palette/Palette.h"
#include "support/EditorFixture.h"

namespace rilo::test {
namespace {

class PaletteWindowTest : public EditorFixture {
protected:
    Form2* palette() { return form->palette->paletteWindow(); }
    ModelWindow& paletteWindow() { return static_cast<ModelWindow&>(*palette()->window); }
    QStringList captions() {
        QStringList out;
        for (Button* b : palette()->Command1)
            out << b->caption();
        return out;
    }
    void setSlot(int k, const QString& open, const QString& close, Pos backoff) {
        form->st.btxsa[k] = open;
        form->st.btxea[k] = close;
        form->st.btpa[k] = backoff;
    }
};

const QStringList DesignCaptions = {"public class", "public void", "import", "A.Listener",
                                    "I.Listener",   "M.Listener",  "init",   "start",
                                    "paint",        "run",         "stop",   "new"};

struct InsertCase {
    const char* name;
    QString text;
    Pos selStart, selLength;
    QString open, close;
    Pos backoff;
    QString expected;
    Pos caret;
};

TEST_F(PaletteWindowTest, InsertionWrapsTheSelectionAndPlacesTheCaret) {
    const InsertCase cases[] = {
        {"worked example", "hello world", 6, 5, "<b>", "</b>", 1, "hello <b>world</b>", 8},
        {"nothing selected", "ab", 1, 0, "<i>", "</i>", 1, "a<i></i>b", 3},
        {"back-off 0", "xy", 0, 2, "<p>", "</p>", 0, "<p>xy</p>", 3},
        {"back-off the opening's length", "xy", 0, 2, "<p>", "</p>", 3, "<p>xy</p>", 0},
        {"empty texts", "abcd", 1, 2, "", "", 0, "abcd", 1},
        {"back-off past the start of the text", "xy", 1, 1, "<a>", "</a>", 99, "x<a>y</a>", 0},
        {"negative back-off past the end", "xy", 0, 0, "<a>", "", -99, "<a>xy", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        active().setText(c.text);
        active().setSelStart(c.selStart);
        active().setSelLength(c.selLength);
        form->st.dirty = 0;
        setSlot(4, c.open, c.close, c.backoff);

        form->inser(4);

        EXPECT_EQ(active().text(), c.expected);
        EXPECT_EQ(active().selStart(), c.caret);
        EXPECT_EQ(active().selLength(), 0);
        EXPECT_EQ(form->st.dirty, -1);
    }
}

TEST_F(PaletteWindowTest, ClickInsertsIntoTheActiveBoxAndGivesItTheFocus) {
    form->utan_Click();
    active().setText(QStringLiteral("word"));
    active().setSelLength(4);
    setSlot(7, QStringLiteral("<em>"), QStringLiteral("</em>"), 0);
    form->thyo_Click();
    palette()->Command1[6]->setFocus();
    int changes = 0;
    active().onChange = [&, inner = active().onChange] {
        ++changes;
        inner();
    };

    palette()->Command1[7]->click();

    EXPECT_EQ(box(1).text(), QStringLiteral("<em>word</em>"));
    EXPECT_EQ(box(0).text(), box(1).text()); // both boxes show one document
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(box(1).hasFocus());
    EXPECT_TRUE(window().isActive());
    EXPECT_TRUE(paletteWindow().isVisible()) << "the palette window stays open";
}

TEST_F(PaletteWindowTest, WindowHasItsDesignLayout) {
    form->thyo_Click();
    ModelWindow& w = paletteWindow();
    EXPECT_EQ(w.kind, WindowKind::Tool);
    EXPECT_EQ(w.caption(), QStringLiteral("Rilo HTML"));
    EXPECT_EQ(w.scaleWidth(), 2412);
    EXPECT_EQ(w.scaleHeight(), 2184);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        auto* b = static_cast<ModelButton*>(palette()->Command1[i]);
        EXPECT_EQ(b->geometry(), (Rect{i < 6 ? 0 : 1200, (i % 6) * 360, 1212, 372}));
        EXPECT_EQ(b->font, (FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 10.8}));
    }
}

TEST_F(PaletteWindowTest, ShowtoolLabelsEveryButtonFromTheStoreEachTime) {
    for (int i = 0; i < 12; ++i)
        form->st.btba[i] = QStringLiteral("b%1").arg(i);
    form->Toolbar1->click(5);
    ASSERT_NE(palette(), nullptr);
    EXPECT_TRUE(paletteWindow().isVisible());
    EXPECT_TRUE(paletteWindow().isActive());
    EXPECT_EQ(captions().at(11), QStringLiteral("b11"));

    form->st.btba[0] = QStringLiteral("new 0");
    form->st.btba[11] = QString();
    form->activeBox().setFocus();
    window().activate();
    form->thyo_Click();

    EXPECT_EQ(captions().at(0), QStringLiteral("new 0"));
    EXPECT_EQ(captions().at(11), QString());
    EXPECT_TRUE(paletteWindow().isActive());
    EXPECT_EQ(tk.windows.size(), 2u) << "showing it again makes no second window";
}

TEST_F(PaletteWindowTest, BtinStoresTheSlotAndRelabelsOnlyItsButton) {
    form->thyo_Click();
    form->st.btba[2] = QStringLiteral("changed behind the window");

    form->btin(QStringLiteral("<u>"), QStringLiteral("</u>"), QStringLiteral("U"), 2, 5);

    EXPECT_EQ(form->st.btxsa[5], QStringLiteral("<u>"));
    EXPECT_EQ(form->st.btxea[5], QStringLiteral("</u>"));
    EXPECT_EQ(form->st.btba[5], QStringLiteral("U"));
    EXPECT_EQ(form->st.btpa[5], 2);
    EXPECT_EQ(captions().at(5), QStringLiteral("U"));
    EXPECT_EQ(captions().at(2), QString()) << "other buttons keep what showtool gave them";
}

TEST_F(PaletteWindowTest, BtinWithoutTheWindowCreatesItHiddenWithItsCreationCaptions) {
    form->btin(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("label"), 0, 3);

    ASSERT_NE(palette(), nullptr);
    EXPECT_FALSE(paletteWindow().isVisible());
    QStringList expected = DesignCaptions;
    expected[3] = QStringLiteral("label");
    EXPECT_EQ(captions(), expected);
}

TEST_F(PaletteWindowTest, ClosingByTsakuOrTheCloseBoxDestroysTheWindowAndKeepsTheStore) {
    form->tsaku_Click(); // nothing open: nothing happens
    form->st.btxsa[0] = QStringLiteral("kept");
    for (const char* how : {"tsaku", "close box"}) {
        SCOPED_TRACE(how);
        form->thyo_Click();
        if (QByteArray(how) == "tsaku")
            form->tsaku_Click();
        else
            paletteWindow().close();
        EXPECT_EQ(palette(), nullptr);
        tk.processEvents();
        EXPECT_EQ(tk.windows.size(), 1u);
        EXPECT_EQ(form->st.btxsa[0], QStringLiteral("kept"));
    }
    form->btin({}, {}, QStringLiteral("x"), 0, 0);
    EXPECT_EQ(captions().at(1), QStringLiteral("public void")) << "a new window starts afresh";
}

} // namespace
} // namespace rilo::test
