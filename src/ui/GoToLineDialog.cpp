/*
 * Builds the go-to-line dialog on the first open and keeps it for later uses. Each open fills the
 * prompt from the current document's line count and fills the box with the caret's line. go parses
 * the box against that count, then either warns and keeps the dialog or closes it and moves the
 * caret. The control pointers stay null until create runs, and open runs it whenever window is
 * still null.
 */
#include "ui/GoToLineDialog.h"

#include "files/DocumentMessages.h"
#include "platform/Placement.h"
#include "search/GoToLine.h"

namespace rilo {

namespace {
constexpr Rect DesignClient{1440, 1440, 3900, 1080};
const QString LineCaption = QStringLiteral("行番号");
const FontSpec DialogFont{QStringLiteral("ＭＳ Ｐゴシック"), 10.2};
} // namespace

const QString GoToLineDialog::Title = QStringLiteral("行へ移動");

QString GoToLineDialog::promptFor(Pos lineCount) {
    return QStringLiteral("%1 (1 - %2)").arg(LineCaption).arg(lineCount);
}

QString GoToLineDialog::notANumber() { return QStringLiteral("行番号を数字で入力してください。"); }

void GoToLineDialog::create() {
    window = toolkit_.createWindow(WindowKind::Dialog);
    window->setCaption(Title);
    window->setClientGeometry(DesignClient);
    prompt = &window->addLabel();
    prompt->setGeometry({120, 150, 2000, 252});
    prompt->setFont(DialogFont);
    lineBox = &window->addTextBox(TextBoxKind::SingleLine);
    lineBox->setGeometry({120, 480, 2200, 300});
    lineBox->setFont(DialogFont);
    lineBox->setAccessibleName(LineCaption);
    goButton = &window->addButton();
    goButton->setGeometry({2520, 120, 1212, 300});
    goButton->setCaption(QStringLiteral("移動"));
    goButton->setDefault(true);
    cancelButton = &window->addButton();
    cancelButton->setGeometry({2520, 540, 1212, 300});
    cancelButton->setCaption(QStringLiteral("キャンセル"));
    cancelButton->setCancel(true);
    goButton->onClick = [this] { go(); };
    cancelButton->onClick = [this] { close(); };
    // Enter and Escape in the box act like the go and cancel buttons, and setting key to 0 keeps
    // the box from handling the key as well.
    lineBox->onKeyPress = [this](int& key) {
        if (key == keys::Enter) {
            key = 0;
            go();
        } else if (key == keys::Escape) {
            key = 0;
            close();
        }
    };
}

void GoToLineDialog::open() {
    if (!window)
        create();
    const TextBox& box = document().box();
    prompt->setCaption(promptFor(box.lineCount()));
    // lineOf counts from 0 and the prompt counts from 1, so a caret on the first line shows 1. The
    // whole text is then selected so that typing replaces it.
    lineBox->setText(QString::number(box.lineOf(box.selStart()) + 1));
    lineBox->select(0, lineBox->length());
    // A dialog that is already showing stays where the user put it.
    if (!window->isVisible())
        openOver(*window, owner_, OverOwner::Middle);
    window->show();
    window->activate();
    lineBox->setFocus();
}

void GoToLineDialog::go() {
    TextBox& box = document().box();
    const std::optional<Pos> line = lineNumberFrom(lineBox->text(), box.lineCount());
    if (!line) {
        toolkit_.messageBox().show(notANumber(), MessageBox::Buttons::Ok,
                                   MessageBox::Icon::Exclamation, Title);
        lineBox->setFocus();
        return;
    }
    // Only a valid line closes the dialog, and the owner is active again before the caret moves.
    close();
    owner_.activate();
    goToLine(box, *line);
}

void GoToLineDialog::close() {
    if (window)
        window->close();
}

} // namespace rilo
