#pragma once

#include "text/Position.h"

namespace rilo {

// A colour as 0x00BBGGRR.
using Color = quint32;

// A length on screen in twips (1/1440 inch).
using Twips = int;

struct Rect {
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
    bool operator==(const Rect&) const = default;
};

// Character codes of the keys that the editor looks at.
namespace keys {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int CtrlN = 14;
constexpr int CtrlV = 22;
constexpr int Escape = 27;
} // namespace keys

} // namespace rilo
