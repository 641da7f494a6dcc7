/*
 * A tool window that holds two groups of controls: the Replace group, placed directly on the
 * window, and the Find group inside Frame1, which covers it. open shows the group for the mode,
 * copies the editor's active selection into that group's search box and focuses it. The start
 * buttons, and Enter in the two search boxes, pass the box texts and the compare mode from the
 * group's check box to editor_ through chika, tann and alchi. The cancel buttons close the window.
 */
#include "search/Form4.h"

#include "editor/Form1.h"
#include "search/TextSearch.h"

namespace rilo {

namespace {

constexpr Rect DesignClient{432, 480, 4536, 1440};
// The frame spans the area of the Replace controls, which is what lets it cover them.
constexpr Rect FrameArea{0, 0, 4692, 1332};

const QString SearchCaption = QStringLiteral("検索語句");
const QString ReplaceCaption = QStringLiteral("置換語句");
const QString StartCaption = QStringLiteral("開始");
const QString CancelCaption = QStringLiteral("キャンセル");
const QString ReplaceAllCaption = QStringLiteral("すべて置換");
const QString IgnoreCaseCaption = QStringLiteral("大文字･小文字を区別しない");
const QString FindTitle = QStringLiteral("検索");
const QString ReplaceTitle = QStringLiteral("置換");

const QString BoxFont = QStringLiteral("ＭＳ Ｐゴシック");
const FontSpec FindBoxFont{BoxFont, 10.2};
const FontSpec ReplaceBoxFont{BoxFont, 9.6};

} // namespace

Form4::Form4(Toolkit& toolkit, Form1& editor)
    : window(toolkit.createWindow(WindowKind::Tool)), editor_(editor) {
    window->setCaption(ReplaceTitle);
    window->setClientGeometry(DesignClient);
    // The Replace group first: the frame made after it lies above it.
    createReplaceGroup();
    createFindGroup();
    // Only boxes 0, 1 and 3 are placed, and Text1_KeyPress acts only for 0 and 3.
    for (int i : {0, 1, 3})
        Text1[i]->onKeyPress = [this, i](int& key) { Text1_KeyPress(i, key); };
    // Each handler captures its button's index, which Command1_Click maps to an action.
    for (int i = 0; i < int(Command1.size()); ++i)
        Command1[i]->onClick = [this, i] { Command1_Click(i); };
}

void Form4::createReplaceGroup() {
    placeLabel(0, SearchCaption, {120, 120, 852, 252}, nullptr);
    placeBox(0, ReplaceBoxFont, {960, 120, 2055, 285}, nullptr);
    placeLabel(1, ReplaceCaption, {120, 600, 852, 252}, nullptr);
    placeBox(1, ReplaceBoxFont, {960, 600, 2055, 285}, nullptr);
    placeButton(0, StartCaption, {3120, 120, 1212, 255}, nullptr);
    placeButton(1, CancelCaption, {3120, 600, 1212, 252}, nullptr);
    placeButton(4, ReplaceAllCaption, {3120, 1080, 1212, 252}, nullptr);
    placeCheckBox(0, {240, 1080, 2532, 252}, nullptr);
}

void Form4::createFindGroup() {
    Frame1 = &window->addFrame();
    Frame1->setGeometry(FrameArea);
    placeLabel(3, SearchCaption, {120, 240, 852, 252}, Frame1);
    placeBox(3, FindBoxFont, {960, 240, 2055, 288}, Frame1);
    placeButton(2, StartCaption, {3120, 240, 1212, 255}, Frame1);
    placeButton(3, CancelCaption, {3120, 720, 1212, 252}, Frame1);
    placeCheckBox(1, {240, 720, 2532, 252}, Frame1);
}

void Form4::placeLabel(int i, const QString& caption, const Rect& r, Frame* in) {
    // A null frame places the control directly on the window.
    Label1[i] = &window->addLabel(in);
    Label1[i]->setGeometry(r);
    Label1[i]->setCaption(caption);
}

void Form4::placeBox(int i, const FontSpec& font, const Rect& r, Frame* in) {
    Text1[i] = &window->addTextBox(TextBoxKind::SingleLine, in);
    Text1[i]->setGeometry(r);
    Text1[i]->setFont(font);
}

void Form4::placeButton(int i, const QString& caption, const Rect& r, Frame* in) {
    Command1[i] = &window->addButton(in);
    Command1[i]->setGeometry(r);
    Command1[i]->setCaption(caption);
}

void Form4::placeCheckBox(int i, const Rect& r, Frame* in) {
    Check1[i] = &window->addCheckBox(in);
    Check1[i]->setGeometry(r);
    Check1[i]->setCaption(IgnoreCaseCaption);
}

TextBox& Form4::searchBox(Mode mode) const { return mode == Mode::Find ? *Text1[3] : *Text1[0]; }

void Form4::open(Mode mode) {
    showGroupOf(mode);
    window->setCaption(mode == Mode::Find ? FindTitle : ReplaceTitle);
    window->show();
    TextBox& b = searchBox(mode);
    const TextBox& source = editor_.activeBox();
    // The selection then starts at 0 and spans the length of the editor's selection.
    b.setSelText(source.selText());
    b.setSelStart(0);
    b.setSelLength(source.selLength());
    window->activate();
    b.setFocus();
}

// The frame covers the Replace group; the covered controls are hidden as
// well, so that Tab never leads into a box the user cannot see.
void Form4::showGroupOf(Mode mode) {
    const bool find = mode == Mode::Find;
    Frame1->setVisible(find);
    // Check box 0 and buttons 0, 1 and 4 belong to the Replace group; the Find group's controls
    // sit in the frame and are shown or hidden with it.
    Control* replaceGroup[] = {Label1[0], Text1[0],    Label1[1],   Text1[1],
                               Check1[0], Command1[0], Command1[1], Command1[4]};
    for (Control* c : replaceGroup)
        c->setVisible(!find);
}

qint16 Form4::compareMode(int checkIndex) const {
    // Check box 0 serves the Replace group and check box 1 the Find group.
    return Check1[checkIndex]->checked() ? compare::IgnoreCase : compare::Exact;
}

void Form4::Command1_Click(int index) {
    // 0 replaces, 4 replaces all, 2 finds, and 1 and 3 close the window.
    switch (index) {
    case 0: editor_.chika(Text1[0]->text(), Text1[1]->text(), compareMode(0)); break;
    case 2: editor_.tann(Text1[3]->text(), compareMode(1)); break;
    case 4: editor_.alchi(Text1[0]->text(), Text1[1]->text(), compareMode(0)); break;
    case 1:
    case 3: window->close(); break;
    default: break;
    }
}

void Form4::Text1_KeyPress(int index, int& keyAscii) {
    // Enter in a search box acts as that group's start button, and keyAscii is passed back
    // unchanged.
    if (keyAscii != keys::Enter)
        return;
    if (index == 0)
        Command1_Click(0);
    else if (index == 3)
        Command1_Click(2);
}

} // namespace rilo
