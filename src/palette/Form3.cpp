/*
 * Builds the palette entry editor: a box for the opening text, a register button, a list of slots
 * 0 to 11, and boxes for the closing text and the button label. Picking a slot asks the editor
 * form to fill the boxes from it. Registering sends the three texts, the caret back-off and the
 * chosen slot to the editor form, then closes the window.
 */
#include "palette/Form3.h"

#include "editor/Form1.h"

namespace rilo {

namespace {
constexpr Rect DesignClient{696, 1668, 4176, 1176};
} // namespace

Form3::Form3(Form1& form) : window(form.toolkit.createWindow(WindowKind::Tool)), f(form) {
    window->setCaption(QStringLiteral("ツールフォーム変更"));
    window->setClientGeometry(DesignClient);
    const FontSpec font{QStringLiteral("ＭＳ Ｐゴシック"), 10.8};

    // Created in tab order: the opening-text box first, so it has the focus.
    Text1[0] = &window->addTextBox(TextBoxKind::SingleLine);
    Text1[0]->setGeometry({120, 120, 3012, 264});
    Command1 = &window->addButton();
    Command1->setGeometry({3240, 120, 852, 252});
    Command1->setCaption(QStringLiteral("登録"));
    Command1->setFont(font);
    Command1->onClick = [this] { Command1_Click(); };
    List1 = &window->addListBox();
    List1->setGeometry({3240, 360, 852, 696});
    List1->setFont(font);
    for (int i = 0; i < Slots; ++i)
        List1->addItem(QString::number(i));
    List1->onClick = [this] { List1_Click(); };
    Text2 = &window->addTextBox(TextBoxKind::SingleLine);
    Text2->setGeometry({1560, 840, 1572, 264});
    // Created after the label box, so in the tab order the closing-text box follows the label box.
    Text1[1] = &window->addTextBox(TextBoxKind::SingleLine);
    Text1[1]->setGeometry({1560, 480, 1572, 264});
    for (TextBox* box : {Text1[0], Text1[1], Text2})
        box->setFont(font);

    Label1[1] = &window->addLabel();
    Label1[1]->setGeometry({120, 480, 1212, 252});
    Label1[1]->setCaption(QStringLiteral("閉じタグ"));
    Label1[0] = &window->addLabel();
    Label1[0]->setGeometry({120, 840, 1212, 252});
    Label1[0]->setCaption(QStringLiteral("ボタンラベル"));
    for (Label* label : Label1)
        label->setFont(font);
}

void Form3::Form_Load() { List1->setListIndex(0); }

void Form3::show() {
    window->show();
    window->activate();
    Text1[0]->setFocus();
}

// Passes whatever index the list holds at this moment.
void Form3::List1_Click() { f.chaq(List1->listIndex()); }

void Form3::Command1_Click() {
    const QString opening = Text1[0]->text();
    const QString closing = Text1[1]->text();
    const QString label = Text2->text();
    // The back-off is the caret's distance from the end of the opening text. For example, with an
    // opening text of 11 characters and the caret at 9, btp is 2.
    const Pos btp = opening.size() - Text1[0]->selStart();
    f.btin(opening, closing, label, btp, List1->listIndex());
    // The window closes even though the editor form has already been told.
    window->close();
}

} // namespace rilo
