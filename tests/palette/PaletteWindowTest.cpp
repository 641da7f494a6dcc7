// The palette store, the palette window and insertion, on the model toolkit.
#include "support/ChangeCounter.h"
#include "support/Layout.h"
#include "support/PaletteFixture.h"

namespace rilo::test {
namespace {

// Adds two helpers to the palette fixture: one reads the palette buttons' captions and one fills
// one store slot for insertion.
class PaletteWindowTest : public PaletteFixture {
protected:
    // Reads the captions in button order. It dereferences palette(), so the palette window must
    // exist before this is called.
    QStringList captions() {
        QStringList out;
        for (Button* b : palette()->buttons)
            out << b->caption();
        return out;
    }
    // Sets the opening, closing and back-off of slot k and leaves its label as it was.
    void setSlot(int k, const QString& open, const QString& close, Pos backoff) {
        store.entries[k].opening = open;
        store.entries[k].closing = close;
        store.entries[k].caretBackoff = backoff;
    }
};

// These are the captions the buttons carry when the window is created. The creation test expects
// them with only the stored slot's caption replaced.
const QStringList DesignCaptions = {"public class", "public void", "import", "A.Listener",
                                    "I.Listener",   "M.Listener",  "init",   "start",
                                    "paint",        "run",         "stop",   "new"};

// One insertion case: the text and selection beforehand, the slot's contents, and the text and
// caret expected afterwards.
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
    // The selection stays between the two texts. The caret goes to selStart plus the opening's
    // length minus the back-off, clamped to the text. In the worked example 6 + 3 - 1 gives 8. A
    // back-off of 99 gives 1 + 3 - 99, which is clamped to 0. A back-off of -99 gives 102, which
    // is clamped to the length 5.
    const InsertCase cases[] = {
        {"worked example", "hello world", 6, 5, "<b>", "</b>", 1, "hello <b>world</b>", 8},
        {"nothing selected", "ab", 1, 0, "<i>", "</i>", 1, "a<i></i>b", 3},
        {"back-off 0", "xy", 0, 2, "<p>", "</p>", 0, "<p>xy</p>", 3},
        {"back-off the opening's length", "xy", 0, 2, "<p>", "</p>", 3, "<p>xy</p>", 0},
        {"empty texts", "abcd", 1, 2, "", "", 0, "abcd", 1},
        {"back-off past the start of the text", "xy", 1, 1, "<a>", "</a>", 99, "x<a>y</a>", 0},
        {"negative back-off past the end", "xy", 0, 0, "<a>", "", -99, "<a>xy", 5},
    };
    // Each case resets the text, the selection, the saved mark and slot 4, so no case depends on
    // the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        active().setText(c.text);
        active().setSelStart(c.selStart);
        active().setSelLength(c.selLength);
        // Marking the document saved first lets the last check show that the insertion itself set
        // the modified flag.
        document().markSaved();
        setSlot(4, c.open, c.close, c.backoff);

        windows.insertSlot(4);

        EXPECT_EQ(active().text(), c.expected);
        EXPECT_EQ(active().selStart(), c.caret);
        // The selection collapses to a caret after insertion.
        EXPECT_EQ(active().selLength(), 0);
        EXPECT_TRUE(document().modified());
    }
}

// A slot written with CR LF line ends inserts the document's own.
TEST_F(PaletteWindowTest, InsertionGivesTheSlotsLinesTheDocumentsLineEnd) {
    TextFormat lf;
    lf.lineEnd = LineEnd::Lf;
    document().setFormat(lf);
    // The CR LF already in the text stays; only the slot's text is converted.
    active().setText(QStringLiteral("a\r\nb"));
    active().setSelStart(4);
    setSlot(4, QStringLiteral("<ul>\r\n<li>"), QStringLiteral("</li>\r\n</ul>\r\n"), 0);
    windows.insertSlot(4);
    EXPECT_EQ(active().text(), QStringLiteral("a\r\nb<ul>\n<li></li>\n</ul>\n"));
    // The opening becomes "<ul>\n<li>", which is 9 units long, so the caret is 4 + 9 - 0 = 13.
    EXPECT_EQ(active().selStart(), 13);
}

TEST_F(PaletteWindowTest, ClickInsertsIntoTheActiveBoxAndGivesItTheFocus) {
    // With wrapping on, box 1 is the active box.
    workspace.switchWrapOn(true);
    active().setText(QStringLiteral("word"));
    active().setSelLength(4);
    setSlot(7, QStringLiteral("<em>"), QStringLiteral("</em>"), 0);
    windows.showPalette();
    // Focus is put on another palette button first, so the focus check shows the click handed it
    // back to the editing box.
    palette()->buttons[6]->setFocus();
    // Counts change notifications on the active box, to show the whole insertion arrives as one
    // change.
    const ChangeCounter changes(active());

    palette()->buttons[7]->click();

    EXPECT_EQ(box(1).text(), QStringLiteral("<em>word</em>"));
    EXPECT_EQ(box(0).text(), box(1).text()); // both boxes show one document
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(box(1).hasFocus());
    EXPECT_TRUE(window().isActive());
    EXPECT_TRUE(paletteWindow().isVisible()) << "the palette window stays open";
}

TEST_F(PaletteWindowTest, WindowHasItsDesignLayout) {
    windows.showPalette();
    ModelWindow& w = paletteWindow();
    EXPECT_EQ(w.kind, WindowKind::Tool);
    EXPECT_EQ(w.caption(), QStringLiteral("Rilo HTML"));
    // Two columns of six buttons of one size, the slots in order down the
    // first column and on down the second.
    std::vector<Placed> buttons;
    for (int i = 0; i < 12; ++i)
        buttons.emplace_back("button " + std::to_string(i), palette()->buttons[i]);
    EXPECT_TRUE(allInside(buttons, w.scaleWidth(), w.scaleHeight()));
    EXPECT_TRUE(noTwoOverlap(buttons));
    EXPECT_TRUE(inAColumn({buttons.begin(), buttons.begin() + 6}));
    EXPECT_TRUE(inAColumn({buttons.begin() + 6, buttons.end()}));
    for (int i = 0; i < 6; ++i) {
        // Slot i and slot i + 6 share a row at the same top, which gives the two columns of six.
        EXPECT_TRUE(inARow({buttons[i], buttons[i + 6]}));
        EXPECT_EQ(buttons[i].r.top, buttons[i + 6].r.top) << i;
    }
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i].r.width, buttons[0].r.width);
        EXPECT_EQ(buttons[i].r.height, buttons[0].r.height);
        auto* b = static_cast<ModelButton*>(palette()->buttons[i]);
        // Every button carries the same font specification.
        EXPECT_EQ(b->font, (FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 10.8}));
    }
}

TEST_F(PaletteWindowTest, ShowtoolLabelsEveryButtonFromTheStoreEachTime) {
    for (int i = 0; i < 12; ++i)
        store.entries[i].label = QStringLiteral("b%1").arg(i);
    windows.showPalette();
    ASSERT_NE(palette(), nullptr);
    EXPECT_TRUE(paletteWindow().isVisible());
    EXPECT_TRUE(paletteWindow().isActive());
    EXPECT_EQ(captions().at(11), QStringLiteral("b11"));

    store.entries[0].label = QStringLiteral("new 0");
    // An empty label must also reach its button on the next show.
    store.entries[11].label = QString();
    // Activating the editor window first means the second show has to bring the palette back to
    // the front.
    document().box().setFocus();
    window().activate();
    windows.showPalette();

    EXPECT_EQ(captions().at(0), QStringLiteral("new 0"));
    EXPECT_EQ(captions().at(11), QString());
    EXPECT_TRUE(paletteWindow().isActive());
    EXPECT_EQ(tk.windows.size(), 2u) << "showing it again makes no second window";
}

TEST_F(PaletteWindowTest, BtinStoresTheSlotAndRelabelsOnlyItsButton) {
    windows.showPalette();
    store.entries[2].label = QStringLiteral("changed behind the window");

    // Only button 5 is relabelled. The label written straight into slot 2 stays unseen until the
    // next show.
    windows.storeSlot(5, {QStringLiteral("<u>"), QStringLiteral("</u>"), QStringLiteral("U"), 2});

    EXPECT_EQ(store.entries[5].opening, QStringLiteral("<u>"));
    EXPECT_EQ(store.entries[5].closing, QStringLiteral("</u>"));
    EXPECT_EQ(store.entries[5].label, QStringLiteral("U"));
    EXPECT_EQ(store.entries[5].caretBackoff, 2);
    EXPECT_EQ(captions().at(5), QStringLiteral("U"));
    // Button 2 keeps the empty caption that the earlier show read from the store.
    EXPECT_EQ(captions().at(2), QString()) << "other buttons keep what showtool gave them";
}

TEST_F(PaletteWindowTest, StoringASlotWithoutTheWindowCreatesItHiddenWithItsCreationCaptions) {
    // Storing a slot creates the window if needed but does not show it.
    windows.storeSlot(3, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("label"), 0});

    ASSERT_NE(palette(), nullptr);
    EXPECT_FALSE(paletteWindow().isVisible());
    QStringList expected = DesignCaptions;
    expected[3] = QStringLiteral("label");
    EXPECT_EQ(captions(), expected);
}

TEST_F(PaletteWindowTest, ClosingByTsakuOrTheCloseBoxDestroysTheWindowAndKeepsTheStore) {
    // Closing when no palette exists must be harmless.
    windows.closePalette(); // nothing open: nothing happens
    store.entries[0].opening = QStringLiteral("kept");
    for (const char* how : {"tsaku", "close box"}) {
        SCOPED_TRACE(how);
        windows.showPalette();
        if (QByteArray(how) == "tsaku")
            windows.closePalette();
        else
            paletteWindow().close();
        EXPECT_EQ(palette(), nullptr);
        // The window count is checked only after the event loop has run, once the palette handle
        // is already null.
        tk.processEvents();
        EXPECT_EQ(tk.windows.size(), 1u);
        EXPECT_EQ(store.entries[0].opening, QStringLiteral("kept"));
    }
    // Storing after a close creates a new window, whose other buttons carry the design captions
    // again.
    windows.storeSlot(0, {{}, {}, QStringLiteral("x"), 0});
    EXPECT_EQ(captions().at(1), QStringLiteral("public void")) << "a new window starts afresh";
}

} // namespace
} // namespace rilo::test
