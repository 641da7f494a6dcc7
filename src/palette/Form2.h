#pragma once

#include "platform/Toolkit.h"

#include <array>
#include <memory>

namespace rilo {

class Form1;

// The palette window: twelve buttons, one a slot, each inserting its slot
// into the editor's active box. It holds no data of its own.
class Form2 {
public:
    static constexpr int Buttons = 12;

    explicit Form2(Form1& form);

    void Command1_Click(int index);

    std::unique_ptr<Window> window;
    std::array<Button*, Buttons> Command1{};

private:
    Form1& f;
};

} // namespace rilo
