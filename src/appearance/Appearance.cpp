#include "appearance/Appearance.h"

#include "editor/Form1.h"

namespace rilo {

void Appearance::ffont() {}
void Appearance::fcor() {}
void Appearance::fcolo() {}
void Appearance::printdoc() {}

} // namespace rilo
