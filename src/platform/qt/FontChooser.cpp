/*
 * A font dialog with three columns, for name, style and size, each a line edit or a list, above a
 * sample and OK and Cancel buttons. The constructor fills the lists and lays them out, applies the
 * preset, and only then connects the signals, so the preset triggers no handler; update runs once
 * at the end. Typing in an edit selects the matching list entry under a signal blocker, and
 * choosing an entry sets the edit's text, so the two stay in step without looping. Every change
 * ends in update, which enables OK and refreshes the sample only while chosen() has a name and a
 * valid size.
 */
#include "platform/qt/FontChooser.h"

#include "platform/qt/Convert.h"

#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rilo::qt {

namespace {
// Bold is the high bit, italic the low one.
const char* const StyleNames[] = {"標準", "斜体", "太字", "太字 斜体"};
// Sizes in points offered in the list, fractional ones included; any other size in range may be
// typed.
const double Sizes[] = {8, 9, 10, 10.5, 11, 12, 13.2, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr double MinSize = 1;
// The range applies both to the validator and to size().
constexpr double MaxSize = 1638;

// The C locale keeps a dot as the decimal point whatever the user's locale, and 'g' with 6 digits
// drops trailing zeros: 10.5 shows as 10.5, and 12 as 12.
QString sizeText(double points) { return QLocale::c().toString(points, 'g', 6); }
} // namespace

FontChooser::FontChooser(const FontSpec& preset, QWidget* parent)
    : QDialog(parent), nameEdit(new QLineEdit), nameList(new QListWidget),
      styleList(new QListWidget), sizeEdit(new QLineEdit), sizeList(new QListWidget),
      sample(new QLabel),
      buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)),
      preset_(preset) {
    setWindowTitle(QStringLiteral("フォント"));
    nameList->addItems(QFontDatabase::families());
    for (const char* name : StyleNames)
        styleList->addItem(QString::fromUtf8(name));
    for (double s : Sizes)
        sizeList->addItem(sizeText(s));
    // Up to two decimals within MinSize to MaxSize; as a child of the edit, the validator is
    // deleted with it.
    auto* validator = new QDoubleValidator(MinSize, MaxSize, 2, sizeEdit);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::StandardNotation);
    sizeEdit->setValidator(validator);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    sample->setText(QStringLiteral("Aaあぁアァ亜宇"));
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumHeight(72);
    layOut();
    applyPreset();
    connectParts();
    update();
}

void FontChooser::layOut() {
    auto* grid = new QGridLayout;
    const char* const captions[] = {"フォント名:", "スタイル:", "サイズ:"};
    for (int i = 0; i < 3; ++i)
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i])), 0, i);
    grid->addWidget(nameEdit, 1, 0);
    grid->addWidget(sizeEdit, 1, 2);
    grid->addWidget(nameList, 2, 0);
    grid->addWidget(styleList, 1, 1, 2, 1);
    grid->addWidget(sizeList, 2, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    auto* sampleBox = new QGroupBox(QStringLiteral("サンプル"));
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample);

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(sampleBox);
    main->addWidget(buttons);
    resize(520, 420);
}

void FontChooser::connectParts() {
    connect(nameList, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // The edit is left alone when it already holds this name, case aside.
        if (!name.isEmpty() && nameEdit->text().compare(name, Qt::CaseInsensitive) != 0)
            nameEdit->setText(name);
    });
    connect(nameEdit, &QLineEdit::textEdited, this, [this](const QString& t) { selectName(t); });
    connect(nameEdit, &QLineEdit::textChanged, this, [this] { update(); });
    connect(styleList, &QListWidget::currentRowChanged, this, [this] { update(); });
    connect(sizeList, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        // Example: with 10.5 typed, choosing the entry 10.5 leaves the edit as is, because size()
        // already equals 10.5.
        if (!t.isEmpty() && size() != QLocale::c().toDouble(t))
            sizeEdit->setText(t);
    });
    connect(sizeEdit, &QLineEdit::textEdited, this, [this](const QString& t) { selectSize(t); });
    connect(sizeEdit, &QLineEdit::textChanged, this, [this] { update(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FontChooser::applyPreset() {
    // A family the machine lacks is shown in another: the dialog offers that
    // one, as the list holds only families the machine has.
    const QString family = shownFamily(preset_.name);
    nameEdit->setText(family);
    selectName(family);
    // The row is 2 for bold plus 1 for italic, matching the order of StyleNames; bold italic is
    // row 3.
    styleList->setCurrentRow((preset_.bold ? 2 : 0) + (preset_.italic ? 1 : 0));
    // A size of zero or less leaves the edit empty, so OK stays disabled until a size is given.
    sizeEdit->setText(preset_.size > 0 ? sizeText(preset_.size) : QString());
    selectSize(sizeEdit->text());
}

// Shows the list entry that the typed name begins, without changing the name.
void FontChooser::selectName(const QString& name) {
    // Blocking stops the list's change from writing the entry's full name back over what is being
    // typed.
    const QSignalBlocker block(nameList);
    const auto found =
        name.isEmpty() ? QList<QListWidgetItem*>() : nameList->findItems(name, Qt::MatchStartsWith);
    if (found.isEmpty()) {
        // No match, or an empty name, clears the list's selection.
        nameList->setCurrentRow(-1);
        return;
    }
    nameList->setCurrentItem(found.first());
    nameList->scrollToItem(found.first());
}

void FontChooser::selectSize(const QString& text) {
    const QSignalBlocker block(sizeList);
    // Only an exact text match selects an entry: typing 10.50 selects nothing, since the list
    // shows 10.5.
    const auto found = sizeList->findItems(text, Qt::MatchExactly);
    sizeList->setCurrentItem(found.isEmpty() ? nullptr : found.first());
}

double FontChooser::size() const {
    bool ok = false;
    const double s = QLocale::c().toDouble(sizeEdit->text(), &ok);
    // Text that is not a number in the C locale, or is out of range, gives 0, which update()
    // treats as invalid.
    return ok && s >= MinSize && s <= MaxSize ? s : 0;
}

FontSpec FontChooser::chosen() const {
    // With no row selected (-1), row 0 is used, neither bold nor italic.
    const int style = std::max(0, styleList->currentRow());
    return {nameEdit->text().trimmed(), size(),           (style & 2) != 0, (style & 1) != 0,
            preset_.strikethru,         preset_.underline};
}

void FontChooser::update() {
    const FontSpec f = chosen();
    const bool valid = !f.name.isEmpty() && f.size > 0;
    buttons->button(QDialogButtonBox::Ok)->setEnabled(valid);
    // While the fields are invalid, the sample keeps its last valid font.
    if (valid)
        sample->setFont(toTextFont(f));
}

} // namespace rilo::qt
