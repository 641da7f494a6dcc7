/*
 * Builds the recovery dialog on the first open and, on each open, fills it with one line per
 * offer. Each way out reports one choice to the callback given to open. The three buttons report
 * through choose, and closing by the close box reports Later through onUnload. chosen_ is cleared
 * before any report, so a second report cannot follow.
 */
#include "ui/RecoveryDialog.h"

#include "files/DocumentMessages.h"
#include "platform/Placement.h"

namespace rilo {

namespace {
constexpr Rect DesignClient{1440, 1440, 8400, 3600};
const FontSpec DialogFont{QStringLiteral("ＭＳ Ｐゴシック"), 10.2};
const QString Untitled = QStringLiteral("（新規文書）");
} // namespace

const QString RecoveryDialog::Title = QStringLiteral("文書の復元");

QString RecoveryDialog::sizeText(qint64 bytes) {
    // 1023 bytes shows as bytes, 1536 as 1.5 KB and 1,048,576 as 1.0 MB.
    if (bytes < 1024)
        return QStringLiteral("%1 バイト").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

QString RecoveryDialog::lineFor(const RecoveryOffer& offer) {
    const RecoveryHeader& header = offer.header;
    // Falls back to time when edited is not valid, and an empty path is shown as a new document.
    const QDateTime edited = header.edited.isValid() ? header.edited : header.time;
    return QStringLiteral("%1　%2　%3")
        .arg(header.path.isEmpty() ? Untitled : header.path,
             edited.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
             sizeText(offer.textSize));
}

QString RecoveryDialog::introFor(qsizetype count) {
    return QStringLiteral("保存されないまま終了した文書が %1 件あります。").arg(count);
}

QString RecoveryDialog::discardQuestion(qsizetype count) {
    return QStringLiteral("復元用の写し %1 件を削除します。編集した内容は元に戻せません。\n"
                          "削除してよろしいですか？")
        .arg(count);
}

void RecoveryDialog::create() {
    window = toolkit_.createWindow(WindowKind::Dialog);
    window->setCaption(Title);
    window->setClientGeometry(DesignClient);
    intro = &window->addLabel();
    intro->setGeometry({120, 120, 8160, 300});
    intro->setFont(DialogFont);
    list = &window->addListBox();
    list->setGeometry({120, 480, 8160, 2400});
    list->setFont(DialogFont);
    list->setAccessibleName(Title);
    // Lays out one of the three buttons along the bottom row; only the left edge and caption
    // differ.
    const auto button = [this](Twips left, const QString& caption) {
        Button& b = window->addButton();
        b.setGeometry({left, 3060, 1800, 360});
        b.setCaption(caption);
        b.setFont(DialogFont);
        return &b;
    };
    restoreButton = button(2640, QStringLiteral("復元"));
    discardButton = button(4560, QStringLiteral("破棄"));
    laterButton = button(6480, QStringLiteral("後で"));
    restoreButton->setDefault(true);
    laterButton->setCancel(true);
    restoreButton->onClick = [this] { choose(RecoveryChoice::Restore); };
    discardButton->onClick = [this] { confirmDiscard(); };
    laterButton->onClick = [this] { choose(RecoveryChoice::Later); };
    // choose clears chosen_ before it closes the window, so only a close by the close box reaches
    // this report.
    window->onUnload = [this](int&) {
        // Closed by its close box: nothing is lost, nothing removed.
        if (chosen_)
            std::exchange(chosen_, nullptr)(RecoveryChoice::Later);
    };
}

void RecoveryDialog::open(const std::vector<RecoveryOffer>& offers,
                          std::function<void(RecoveryChoice)> chosen) {
    if (!window)
        create();
    // Kept for the discard question, which is asked after open returns.
    count_ = qsizetype(offers.size());
    chosen_ = std::move(chosen);
    intro->setCaption(introFor(count_));
    list->clear();
    for (const RecoveryOffer& offer : offers)
        list->addItem(lineFor(offer));
    if (!offers.empty())
        list->setListIndex(0);
    // Placed over the owner again on every open.
    openOver(*window, owner_, OverOwner::Middle);
    window->show();
    window->activate();
    restoreButton->setFocus();
}

void RecoveryDialog::confirmDiscard() {
    // No is the default button, so Enter does not discard, and answering No leaves the dialog
    // open.
    if (toolkit_.messageBox().show(discardQuestion(count_), MessageBox::Buttons::YesNo,
                                   MessageBox::Icon::Exclamation, Title,
                                   MessageBox::DefaultButton::Second) == MessageBox::Answer::Yes)
        choose(RecoveryChoice::Discard);
}

void RecoveryDialog::choose(RecoveryChoice choice) {
    // Cleared before the close so that onUnload does not also report Later, and the callback runs
    // after the window has closed.
    auto chosen = std::exchange(chosen_, nullptr);
    window->close();
    if (chosen)
        chosen(choice);
}

} // namespace rilo
