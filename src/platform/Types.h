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

// Message box styles and answers.
namespace mb {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
// The second button is the default (Cancel of OkCancel), for a question
// whose first answer loses something.
constexpr int DefaultButton2 = 256;
// The third (Cancel of YesNoCancel).
constexpr int DefaultButton3 = 512;

constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace mb

} // namespace rilo
