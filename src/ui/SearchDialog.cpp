/*
 * Builds the search dialog's two overlapping groups of controls in one tool window, wires their
 * events, and turns each button or Enter key into a call on the shared Search. The constructor
 * places the Replace group on the window itself, then the Find group on a frame laid over it.
 * open() picks the visible group by mode through showGroupOf, seeds that group's search box from
 * the editor's selection and gives it the focus. Every command copies its texts and check-box
 * options, closes the window and only then calls Search, so the search never reads the dialog.
 * Edits to a search box or its options reach onSearchChanged.
 */
#include "ui/SearchDialog.h"

namespace rilo {

namespace {

// A row below the first controls holds the regular-expression and
// whole-word check boxes of each group; the others keep their places.
constexpr Twips OptionsRow = 300;
// Both heights grow by OptionsRow: the frame is 1332 + 300 = 1632 twips tall and the client 1440 +
// 300 = 1740, which leaves room for the Replace group's option row at 1380 + 252 = 1632.
constexpr Rect DesignClient{432, 480, 4536, 1440 + OptionsRow};
constexpr Rect FrameArea{0, 0, 4692, 1332 + OptionsRow};

const QString SearchCaption = QStringLiteral("検索語句");
const QString ReplaceCaption = QStringLiteral("置換語句");
const QString StartCaption = QStringLiteral("開始");
const QString CancelCaption = QStringLiteral("キャンセル");
const QString ReplaceAllCaption = QStringLiteral("すべて置換");
const QString IgnoreCaseCaption = QStringLiteral("大文字･小文字を区別しない");
const QString RegexCaption = QStringLiteral("正規表現");
const QString WholeWordCaption = QStringLiteral("単語単位");
const QString FindTitle = QStringLiteral("検索");
const QString ReplaceTitle = QStringLiteral("置換");

const QString BoxFont = QStringLiteral("ＭＳ Ｐゴシック");
// Both groups use the same face; only the size differs between the Find box and the two Replace
// boxes.
const FontSpec FindBoxFont{BoxFont, 10.2};
const FontSpec ReplaceBoxFont{BoxFont, 9.6};

} // namespace

SearchDialog::SearchDialog(Toolkit& toolkit, Search& search)
    : window(toolkit.createWindow(WindowKind::Tool)), search_(search) {
    // The Replace title is only a starting caption; open() sets the caption of the mode it shows.
    window->setCaption(ReplaceTitle);
    window->setClientGeometry(DesignClient);
    // The Replace group first: the frame made after it lies above it.
    createReplaceGroup();
    createFindGroup();
    // Each box is named by the label beside it.
    replaceSearchBox->setAccessibleName(SearchCaption);
    replacementBox->setAccessibleName(ReplaceCaption);
    findBox->setAccessibleName(SearchCaption);
    // Each search box passes its own group's mode, so Enter starts that group's command.
    replaceSearchBox->onKeyPress = [this](int& key) { searchBoxKeyPress(Mode::Replace, key); };
    findBox->onKeyPress = [this](int& key) { searchBoxKeyPress(Mode::Find, key); };
    replaceStartButton->onClick = [this] { replaceStepClicked(); };
    findStartButton->onClick = [this] { findClicked(); };
    replaceAllButton->onClick = [this] { replaceAllClicked(); };
    // Cancel only closes the window; whoever set window->onClosed decides what happens to the
    // dialog afterwards.
    for (Button* cancel : {replaceCancelButton, findCancelButton})
        cancel->onClick = [this] { window->close(); };
    // The search box and all three option check boxes of a group report with that group's mode, so
    // the listener always gets the texts and options of the group being edited.
    for (const Mode mode : {Mode::Find, Mode::Replace}) {
        searchBox(mode).onChange = [this, mode] { searchChanged(mode); };
        const bool find = mode == Mode::Find;
        for (CheckBox* check :
             {find ? findIgnoreCase : replaceIgnoreCase, find ? findRegex : replaceRegex,
              find ? findWholeWord : replaceWholeWord})
            check->onClick = [this, mode] { searchChanged(mode); };
    }
}

// With no listener set, changes are dropped.
void SearchDialog::searchChanged(Mode mode) {
    if (onSearchChanged)
        onSearchChanged(searchBox(mode).text(), optionsOf(mode));
}

// The frame argument is null, so these controls sit directly on the window, at client coordinates
// in twips.
void SearchDialog::createReplaceGroup() {
    replaceSearchLabel = placeLabel(SearchCaption, {120, 120, 852, 252}, nullptr);
    replaceSearchBox = placeBox(ReplaceBoxFont, {960, 120, 2055, 285}, nullptr);
    replacementLabel = placeLabel(ReplaceCaption, {120, 600, 852, 252}, nullptr);
    replacementBox = placeBox(ReplaceBoxFont, {960, 600, 2055, 285}, nullptr);
    replaceStartButton = placeButton(StartCaption, {3120, 120, 1212, 255}, nullptr);
    replaceCancelButton = placeButton(CancelCaption, {3120, 600, 1212, 252}, nullptr);
    replaceAllButton = placeButton(ReplaceAllCaption, {3120, 1080, 1212, 252}, nullptr);
    replaceIgnoreCase = placeCheckBox(IgnoreCaseCaption, {240, 1080, 2532, 252}, nullptr);
    replaceRegex = placeCheckBox(RegexCaption, {240, 1380, 1300, 252}, nullptr);
    replaceWholeWord = placeCheckBox(WholeWordCaption, {1620, 1380, 1300, 252}, nullptr);
}

void SearchDialog::createFindGroup() {
    // The frame is made after the Replace group so that it lies above it, and its controls take
    // positions relative to the frame: the Find box at 240 is not at the window's 240.
    findGroup = &window->addFrame();
    findGroup->setGeometry(FrameArea);
    findLabel = placeLabel(SearchCaption, {120, 240, 852, 252}, findGroup);
    findBox = placeBox(FindBoxFont, {960, 240, 2055, 288}, findGroup);
    findStartButton = placeButton(StartCaption, {3120, 240, 1212, 255}, findGroup);
    findCancelButton = placeButton(CancelCaption, {3120, 720, 1212, 252}, findGroup);
    findIgnoreCase = placeCheckBox(IgnoreCaseCaption, {240, 720, 2532, 252}, findGroup);
    findRegex = placeCheckBox(RegexCaption, {240, 1020, 1300, 252}, findGroup);
    findWholeWord = placeCheckBox(WholeWordCaption, {1620, 1020, 1300, 252}, findGroup);
}

// Each place helper adds one control to the window, or to the frame when `in` is not null, sets
// its rectangle and caption or font, and returns a pointer to the control the window handed back.
Label* SearchDialog::placeLabel(const QString& caption, const Rect& r, Frame* in) {
    Label& label = window->addLabel(in);
    label.setGeometry(r);
    label.setCaption(caption);
    return &label;
}

TextBox* SearchDialog::placeBox(const FontSpec& font, const Rect& r, Frame* in) {
    TextBox& box = window->addTextBox(TextBoxKind::SingleLine, in);
    box.setGeometry(r);
    box.setFont(font);
    return &box;
}

Button* SearchDialog::placeButton(const QString& caption, const Rect& r, Frame* in) {
    Button& button = window->addButton(in);
    button.setGeometry(r);
    button.setCaption(caption);
    return &button;
}

CheckBox* SearchDialog::placeCheckBox(const QString& caption, const Rect& r, Frame* in) {
    CheckBox& check = window->addCheckBox(in);
    check.setGeometry(r);
    check.setCaption(caption);
    return &check;
}

// The values follow the order of SearchOptions' fields: ignore case, regular expression, whole
// word.
SearchOptions SearchDialog::optionsOf(Mode mode) const {
    if (mode == Mode::Find)
        return {findIgnoreCase->checked(), findRegex->checked(), findWholeWord->checked()};
    return {replaceIgnoreCase->checked(), replaceRegex->checked(), replaceWholeWord->checked()};
}

TextBox& SearchDialog::searchBox(Mode mode) const {
    return mode == Mode::Find ? *findBox : *replaceSearchBox;
}

void SearchDialog::open(Mode mode, const TextBox& source) {
    // The group is chosen and the caption set before the window is shown, so the wrong group is
    // never shown.
    showGroupOf(mode);
    window->setCaption(mode == Mode::Find ? FindTitle : ReplaceTitle);
    window->show();
    TextBox& b = searchBox(mode);
    // With a selection of 10 units, the source's selected text replaces the box's own selection
    // and the first 10 units are selected; with 0 units, an empty text replaces it and the
    // selection length is 0.
    const Pos taken = source.selLength();
    if (taken <= MaxTakenSelection) {
        b.setSelText(source.selText());
        b.setSelStart(0);
        b.setSelLength(taken);
    } else {
        // For example, a selection of 5000 units is over 4096: selText() is never called, and
        // whatever text the box held from earlier is selected from 0 to its full length.
        b.setSelStart(0);
        b.setSelLength(b.length());
    }
    // The focus goes to the box only after the window is shown and activated.
    window->activate();
    b.setFocus();
}

// The frame covers the Replace group; the covered controls are hidden as
// well, so that Tab never leads into a box the user cannot see.
void SearchDialog::showGroupOf(Mode mode) {
    // The frame is shown only in Find mode, and each of the ten Replace controls only in Replace
    // mode.
    const bool find = mode == Mode::Find;
    findGroup->setVisible(find);
    Control* replaceGroup[] = {replaceSearchLabel, replaceSearchBox,   replacementLabel,
                               replacementBox,     replaceIgnoreCase,  replaceRegex,
                               replaceWholeWord,   replaceStartButton, replaceCancelButton,
                               replaceAllButton};
    for (Control* c : replaceGroup)
        c->setVisible(!find);
}

// Each command reads the dialog's texts, closes the dialog, then works.
void SearchDialog::findClicked() {
    // The text and options are copied before close(), because the command runs after the dialog is
    // closed.
    const QString text = findBox->text();
    const SearchOptions options = optionsOf(Mode::Find);
    window->close();
    search_.find(text, options);
}

void SearchDialog::replaceStepClicked() {
    const QString text = replaceSearchBox->text();
    const QString replacement = replacementBox->text();
    const SearchOptions options = optionsOf(Mode::Replace);
    window->close();
    search_.replaceStep(text, replacement, options);
}

void SearchDialog::replaceAllClicked() {
    const QString text = replaceSearchBox->text();
    const QString replacement = replacementBox->text();
    const SearchOptions options = optionsOf(Mode::Replace);
    window->close();
    search_.replaceAll(text, replacement, options);
}

// Keys other than Enter pass through unchanged; Enter in the Replace box does one replace step,
// never replace-all.
void SearchDialog::searchBoxKeyPress(Mode mode, int& keyAscii) {
    if (keyAscii != keys::Enter)
        return;
    if (mode == Mode::Replace)
        replaceStepClicked();
    else
        findClicked();
}

} // namespace rilo
