#pragma once

#include "platform/Programs.h"
#include "platform/Registry.h"

#include <memory>

namespace rilo::qt {

// Starts a program directly with QProcess, with no shell between.
class QtProgramStarter : public ProgramStarter {
public:
    using ProgramStarter::start;
    bool start(const QString& path, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;
};

// Where a system without a registry keeps the one the editor reads: the file
// "registry.reg" in the user's configuration folder for the application
// ($XDG_CONFIG_HOME/rilo-html/registry.reg, usually ~/.config/rilo-html/).
QString registryFilePath();

// The system's registry: on Windows its own, elsewhere the export file at
// registryFilePath(). It is only ever read.
std::unique_ptr<Registry> systemRegistry();

} // namespace rilo::qt
