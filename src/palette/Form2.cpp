/*
 * Builds the palette tool window: twelve buttons in columns of six, each of which hands its index
 * to the editor form's inser when clicked.
 */
#include "palette/Form2.h"

#include "editor/Form1.h"

namespace rilo {

namespace {
constexpr Rect DesignClient{816, 1008, 2412, 2184};
constexpr Twips ButtonWidth = 1212;
constexpr Twips ButtonHeight = 372;
constexpr Twips ColumnStep = 1200;
constexpr Twips RowStep = 360;
constexpr int ButtonsPerColumn = 6;

// These captions show until the palette store's labels replace them.
const char* const DesignCaptions[Form2::Buttons] = {
    "public class", "public void", "import", "A.Listener", "I.Listener", "M.Listener",
    "init",         "start",       "paint",  "run",        "stop",       "new"};
} // namespace

Form2::Form2(Form1& form) : window(form.toolkit.createWindow(WindowKind::Tool)), f(form) {
    window->setCaption(QStringLiteral("Rilo HTML"));
    window->setClientGeometry(DesignClient);
    const FontSpec font{QStringLiteral("ＭＳ Ｐゴシック"), 10.8};
    // Created in index order, which is also the tab order.
    for (int i = 0; i < Buttons; ++i) {
        Button& b = window->addButton();
        // For example, button 7 sits in column 1, row 1, at x 1200 and y 360.
        b.setGeometry({(i / ButtonsPerColumn) * ColumnStep, (i % ButtonsPerColumn) * RowStep,
                       ButtonWidth, ButtonHeight});
        b.setFont(font);
        b.setCaption(QString::fromLatin1(DesignCaptions[i]));
        // The index is captured by value, so each button reports its own slot.
        b.onClick = [this, i] { Command1_Click(i); };
        Command1[i] = &b;
    }
}

void Form2::Command1_Click(int index) { f.inser(index); }

} // namespace rilo
