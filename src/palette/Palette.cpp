#include "palette/Palette.h"

#include "editor/Form1.h"

namespace rilo {

Palette::Palette(Form1& form) : f(form) {}
Palette::~Palette() = default;

void Palette::showtool() {}
void Palette::tsaku() {}
void Palette::tcha() {}
void Palette::inser(int) {}
void Palette::btin(const QString&, const QString&, const QString&, Pos, int) {}
void Palette::chaq(int) {}
void Palette::closeWindows() {}

} // namespace rilo
