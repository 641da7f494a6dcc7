#include "ui/PaletteEditor.h"

namespace rilo {

namespace {
// Rows of boxes 480 twips apart, each box and label 360 high, room for a
// line of its 10.8-point font; the list as high as its twelve rows.
constexpr Rect DesignClient{696, 1668, 4452, 4140};
// Its labels end 60 twips before the boxes they name (at 1560).
constexpr Twips LabelWidth = 1380;
const QString OpeningCaption = QStringLiteral("開始タグ");
} // namespace

PaletteEditor::PaletteEditor(Toolkit& toolkit) : window(toolkit.createWindow(WindowKind::Tool)) {
    window->setCaption(QStringLiteral("ツールフォーム変更"));
    window->setClientGeometry(DesignClient);
    const FontSpec font{QStringLiteral("ＭＳ Ｐゴシック"), 10.8};

    // Created in tab order: the opening-text box first, so it has the focus.
    openingBox = &window->addTextBox(TextBoxKind::SingleLine);
    openingBox->setGeometry({1560, 120, 1572, 360});
    registerButton = &window->addButton();
    registerButton->setGeometry({3240, 120, 1092, 360});
    registerButton->setCaption(QStringLiteral("登録"));
    registerButton->setFont(font);
    registerButton->onClick = [this] { registerClicked(); };
    slotList = &window->addListBox();
    slotList->setGeometry({3240, 600, 1092, 3420});
    slotList->setFont(font);
    for (int i = 0; i < PaletteStore::SlotCount; ++i)
        slotList->addItem(QString::number(i));
    slotList->onClick = [this] { slotListClicked(); };
    labelBox = &window->addTextBox(TextBoxKind::SingleLine);
    labelBox->setGeometry({1560, 1080, 1572, 360});
    closingBox = &window->addTextBox(TextBoxKind::SingleLine);
    closingBox->setGeometry({1560, 600, 1572, 360});
    for (TextBox* box : {openingBox, closingBox, labelBox})
        box->setFont(font);

    // The labels reach up to just before their boxes: at 1212 twips, the
    // width first drawn, this platform's Japanese fonts break "ボタンラベル"
    // before its last character, which the label's one line then hides.
    openingLabel = &window->addLabel();
    openingLabel->setGeometry({120, 120, LabelWidth, 360});
    openingLabel->setCaption(OpeningCaption);
    closingLabel = &window->addLabel();
    closingLabel->setGeometry({120, 600, LabelWidth, 360});
    closingLabel->setCaption(QStringLiteral("閉じタグ"));
    labelLabel = &window->addLabel();
    labelLabel->setGeometry({120, 1080, LabelWidth, 360});
    labelLabel->setCaption(QStringLiteral("ボタンラベル"));
    for (Label* label : {openingLabel, closingLabel, labelLabel})
        label->setFont(font);

    // What a screen reader says of each box: the label beside it.
    openingBox->setAccessibleName(OpeningCaption);
    closingBox->setAccessibleName(closingLabel->caption());
    labelBox->setAccessibleName(labelLabel->caption());
    slotList->setAccessibleName(QStringLiteral("ボタン番号"));
}

void PaletteEditor::load() { slotList->setListIndex(0); }

void PaletteEditor::show() {
    window->show();
    window->activate();
    openingBox->setFocus();
}

void PaletteEditor::slotListClicked() {
    if (onSlotChosen)
        onSlotChosen(slotList->listIndex());
}

// The back-off is where the caret stands in the opening text, from its end.
void PaletteEditor::registerClicked() {
    const PaletteSlot value{openingBox->text(), closingBox->text(), labelBox->text(),
                            openingBox->text().size() - openingBox->selStart()};
    if (onRegister)
        onRegister(slotList->listIndex(), value);
    window->close();
}

} // namespace rilo
