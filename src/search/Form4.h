#pragma once

#include "platform/Toolkit.h"

#include <array>
#include <memory>

namespace rilo {

class Form1;

// The search dialog. Its Find group lies on the frame Frame1, over the
// Replace group; the mode decides which group is shown. It holds no data: its
// commands hand the texts to the editor window's tann, chika and alchi.
class Form4 {
public:
    enum class Mode { Find, Replace };

    Form4(Toolkit& toolkit, Form1& editor);

    // Shows the dialog in a mode with the editor's selection in its search
    // box, selected, and the focus there.
    void open(Mode mode);
    // The search box of a mode: Text1(3) for Find, Text1(0) for Replace.
    TextBox& searchBox(Mode mode) const;

    void Command1_Click(int index);
    void Text1_KeyPress(int index, int& keyAscii);

    std::unique_ptr<Window> window;
    Frame* Frame1 = nullptr;
    // Indexes 0, 1 and 3 exist; 2 is unused.
    std::array<Label*, 4> Label1{};
    std::array<TextBox*, 4> Text1{};
    std::array<Button*, 5> Command1{};
    std::array<CheckBox*, 2> Check1{};

private:
    void createReplaceGroup();
    void createFindGroup();
    void placeLabel(int i, const QString& caption, const Rect& r, Frame* in);
    void placeBox(int i, const FontSpec& font, const Rect& r, Frame* in);
    void placeButton(int i, const QString& caption, const Rect& r, Frame* in);
    void placeCheckBox(int i, const Rect& r, Frame* in);
    void showGroupOf(Mode mode);
    qint16 compareMode(int checkIndex) const;

    Form1& editor_;
};

} // namespace rilo
