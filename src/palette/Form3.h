#pragma once

#include "platform/Toolkit.h"

#include <array>
#include <memory>

namespace rilo {

class Form1;

// The palette entry editor: shows one slot of the palette store at a time
// and registers the slot shown. It keeps no copy of the slot besides its boxes.
class Form3 {
public:
    static constexpr int Slots = 12;

    explicit Form3(Form1& form);

    void Form_Load();
    void show();
    void List1_Click();
    void Command1_Click();

    std::unique_ptr<Window> window;
    std::array<TextBox*, 2> Text1{};
    std::array<Label*, 2> Label1{};
    TextBox* Text2 = nullptr;
    Button* Command1 = nullptr;
    ListBox* List1 = nullptr;

private:
    Form1& f;
};

} // namespace rilo
