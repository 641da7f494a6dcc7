#include "editor/FileCommands.h"

#include "editor/Form1.h"

namespace rilo {

void FileCommands::readfile() {}
void FileCommands::writetext(const QString&) {}
void FileCommands::newdoc() {}
void FileCommands::opendoc() {}
void FileCommands::saveas() {}
void FileCommands::savedoc() {}
void FileCommands::openDropped(const QStringList&) {}
void FileCommands::openCommandLine(const QString&) {}
bool FileCommands::confirmClose() { return true; }

} // namespace rilo
