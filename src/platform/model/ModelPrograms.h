#pragma once

#include "platform/Programs.h"

#include <QStringList>

namespace rilo {

// Records the programs it is asked to start; starting succeeds unless the
// path is empty or a test says otherwise.
class ModelProgramStarter : public ProgramStarter {
public:
    QStringList started;
    bool succeed = true;

    bool start(const QString& path) override {
        started << path;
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
