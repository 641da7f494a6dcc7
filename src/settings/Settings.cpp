#include "settings/Settings.h"

#include "editor/Form1.h"

namespace rilo {

void Settings::loadsettings() { f.selectStartupBox(); }
void Settings::savesettings() {}
void Settings::javasel() {}

} // namespace rilo
