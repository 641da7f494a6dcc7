/*
 * Lays out one button per palette slot in columns of six. The buttons show the design captions
 * until setLabel changes them, and each click is passed on with the button's index.
 */
#include "ui/PaletteWindow.h"

namespace rilo {

namespace {
constexpr Rect DesignClient{816, 1008, 2412, 2184};
constexpr Twips ButtonWidth = 1212;
constexpr Twips ButtonHeight = 372;
constexpr Twips ColumnStep = 1200;
constexpr Twips RowStep = 360;
constexpr int ButtonsPerColumn = 6;

const char* const DesignCaptions[PaletteWindow::ButtonCount] = {
    "public class", "public void", "import", "A.Listener", "I.Listener", "M.Listener",
    "init",         "start",       "paint",  "run",        "stop",       "new"};
} // namespace

PaletteWindow::PaletteWindow(Toolkit& toolkit) : window(toolkit.createWindow(WindowKind::Tool)) {
    window->setCaption(QStringLiteral("Rilo HTML"));
    window->setClientGeometry(DesignClient);
    const FontSpec font{QStringLiteral("ＭＳ Ｐゴシック"), 10.8};
    // Created in index order, which is also the tab order.
    for (int i = 0; i < ButtonCount; ++i) {
        Button& b = window->addButton();
        // Index 7, for example, lands in column 1, row 1, at 1200 across and 360 down.
        b.setGeometry({(i / ButtonsPerColumn) * ColumnStep, (i % ButtonsPerColumn) * RowStep,
                       ButtonWidth, ButtonHeight});
        b.setFont(font);
        // setLabel reads buttons[i], so the pointer must be stored before it runs.
        buttons[i] = &b;
        setLabel(i, QString::fromLatin1(DesignCaptions[i]));
        b.onClick = [this, i] { buttonClicked(i); };
        buttons[i] = &b;
    }
}

void PaletteWindow::setLabel(int slot, const QString& label) {
    Button& b = *buttons[slot];
    b.setCaption(label);
    // Slot 0 with a blank label is named "タグボタン 1".
    b.setAccessibleName(label.trimmed().isEmpty() ? QStringLiteral("タグボタン %1").arg(slot + 1)
                                                  : label);
}

void PaletteWindow::buttonClicked(int slot) {
    // Nothing happens while no callback is set.
    if (onSlotClicked)
        onSlotClicked(slot);
}

} // namespace rilo
