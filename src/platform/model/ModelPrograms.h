#pragma once

#include "platform/Programs.h"

#include <QStringList>

namespace rilo {

// Records the programs it is asked to start; starting succeeds unless the
// path is empty or a test says otherwise.
class ModelProgramStarter : public ProgramStarter {
public:
    QStringList started;
    // The arguments of each start, beside `started`.
    QList<QStringList> arguments;
    bool succeed = true;

    using ProgramStarter::start;
    bool start(const QString& path, const QStringList& args) override {
        started << path;
        arguments << args;
        return succeed && !path.isEmpty();
    }

    QList<QUrl> openedUrls;
    bool openSucceeds = true;
    bool openUrl(const QUrl& url) override {
        openedUrls << url;
        return openSucceeds && url.isValid();
    }
};

} // namespace rilo
