/*
 * Builds the find-in-files dialog the first time it opens and reuses it after that, laying its
 * controls out in twips. Four captioned text-box rows sit at 420-twip steps, with four check boxes
 * beneath and a column of three buttons on the right. open fills boxes only where that keeps what
 * the user typed, and query turns the boxes into a FilesQuery. The search and replace commands
 * close the window and hand that query to onSearch or onReplace.
 */
#include "ui/FilesSearchDialog.h"

#include "platform/Placement.h"

#include <QDir>

namespace rilo {

namespace {
constexpr Rect DesignClient{1440, 1440, 6240, 2340};
constexpr Twips LabelWidth = 1200;
constexpr Twips BoxLeft = 1380;
constexpr Twips BoxWidth = 3300;
constexpr Twips RowHeight = 300;
constexpr Twips ButtonLeft = 4860;
constexpr Twips ButtonWidth = 1212;
constexpr Twips BrowseWidth = 840;
constexpr Twips BrowseGap = 60;
const FontSpec DialogFont{QStringLiteral("ＭＳ Ｐゴシック"), 9.6};
} // namespace

const QString FilesSearchDialog::Title = QStringLiteral("ファイルから検索");

void FilesSearchDialog::create() {
    window = toolkit_.createWindow(WindowKind::Tool);
    window->setCaption(Title);
    window->setClientGeometry(DesignClient);
    searchBox = placeBox(QStringLiteral("検索語句"), 120);
    replacementBox = placeBox(QStringLiteral("置換語句"), 540);
    folderBox = placeBox(QStringLiteral("フォルダ"), 960);
    // The chooser's button takes the end of the folder's row.
    folderBox->setGeometry({BoxLeft, 960, BoxWidth - BrowseWidth - BrowseGap, RowHeight});
    browseButton = &window->addButton();
    // Starts at 1380 + 3300 − 840 = 3840 and ends at 4680, the right edge that the other boxes
    // share.
    browseButton->setGeometry({BoxLeft + BoxWidth - BrowseWidth, 960, BrowseWidth, RowHeight});
    browseButton->setCaption(QStringLiteral("参照..."));
    browseButton->onClick = [this] { browseClicked(); };
    patternsBox = placeBox(QStringLiteral("ファイル名"), 1380);
    // The file name patterns start out as FilesQuery's default.
    patternsBox->setText(FilesQuery().patterns);
    subfolders = placeCheckBox(QStringLiteral("サブフォルダも検索"), {120, 1800, 2200, 252});
    ignoreCase =
        placeCheckBox(QStringLiteral("大文字･小文字を区別しない"), {2400, 1800, 2532, 252});
    regex = placeCheckBox(QStringLiteral("正規表現"), {120, 2070, 2200, 252});
    wholeWord = placeCheckBox(QStringLiteral("単語単位"), {2400, 2070, 2200, 252});
    subfolders->setChecked(true);
    searchButton = placeButton(QStringLiteral("検索"), 120);
    replaceButton = placeButton(QStringLiteral("置換"), 540);
    cancelButton = placeButton(QStringLiteral("キャンセル"), 960);
    searchButton->setDefault(true);
    cancelButton->setCancel(true);
    searchButton->onClick = [this] { searchClicked(); };
    replaceButton->onClick = [this] { replaceClicked(); };
    cancelButton->onClick = [this] { close(); };
    // Enter in these boxes starts a search, and key is set to 0 so the box does not act on it as
    // well; the replacement box is not among them.
    for (TextBox* box : {searchBox, folderBox, patternsBox})
        box->onKeyPress = [this](int& key) {
            if (key == keys::Enter) {
                key = 0;
                searchClicked();
            }
        };
}

TextBox* FilesSearchDialog::placeBox(const QString& caption, Twips top) {
    Label& label = window->addLabel();
    // The label sits 30 twips lower than its box, in a fixed column on the left.
    label.setGeometry({120, top + 30, LabelWidth, 252});
    label.setCaption(caption);
    TextBox& box = window->addTextBox(TextBoxKind::SingleLine);
    box.setGeometry({BoxLeft, top, BoxWidth, RowHeight});
    box.setFont(DialogFont);
    // The caption also names the box for accessibility, since the label is a separate control.
    box.setAccessibleName(caption);
    return &box;
}

CheckBox* FilesSearchDialog::placeCheckBox(const QString& caption, const Rect& r) {
    CheckBox& check = window->addCheckBox();
    check.setGeometry(r);
    check.setCaption(caption);
    return &check;
}

Button* FilesSearchDialog::placeButton(const QString& caption, Twips top) {
    Button& button = window->addButton();
    button.setGeometry({ButtonLeft, top, ButtonWidth, RowHeight});
    button.setCaption(caption);
    return &button;
}

void FilesSearchDialog::open(const QString& searchText, const QString& folder) {
    if (!window)
        create();
    // An empty text leaves what the box held from the last use.
    if (!searchText.isEmpty())
        searchBox->setText(searchText);
    // A folder already in the box, typed or chosen, is kept.
    if (folderBox->text().isEmpty())
        folderBox->setText(folder);
    searchBox->select(0, searchBox->length());
    // Placed over the owner only when not already showing, so a visible dialog stays where the
    // user put it.
    if (!window->isVisible())
        openOver(*window, owner_, OverOwner::Middle);
    window->show();
    window->activate();
    searchBox->setFocus();
}

void FilesSearchDialog::close() {
    if (window)
        window->close();
}

FilesQuery FilesSearchDialog::query(bool replace) const {
    FilesQuery q;
    // Only the folder is trimmed; the patterns and the search text are taken as typed.
    q.folder = folderBox->text().trimmed();
    q.patterns = patternsBox->text();
    q.subfolders = subfolders->checked();
    q.searchText = searchBox->text();
    q.options = {ignoreCase->checked(), regex->checked(), wholeWord->checked()};
    // Set only for a replace, even when the box is empty; its presence is what makes the query a
    // replace.
    if (replace)
        q.replacement = replacementBox->text();
    return q;
}

void FilesSearchDialog::browseClicked() {
    const QString typed = QDir::fromNativeSeparators(folderBox->text().trimmed());
    // The typed folder starts the chooser only when it exists, otherwise an empty string is
    // passed. Focus returns to the box whether or not a folder was chosen.
    const auto chosen = fileDialogs_.chooseFolder(QDir(typed).exists() ? typed : QString());
    if (chosen)
        folderBox->setText(QDir::toNativeSeparators(*chosen));
    folderBox->setFocus();
}

void FilesSearchDialog::searchClicked() {
    // The query is read before the window closes, then handed on.
    const FilesQuery q = query(false);
    close();
    if (onSearch)
        onSearch(q);
}

void FilesSearchDialog::replaceClicked() {
    const FilesQuery q = query(true);
    close();
    if (onReplace)
        onReplace(q);
}

} // namespace rilo
