#pragma once

#include <QString>
#include <QUrl>

namespace rilo {

// Starts programs by their path, directly: nothing in the path is read as a
// command, so a path with spaces or shell characters starts that file or fails.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the program without arguments, without waiting for it. False
    // when it could not be started.
    virtual bool start(const QString& path) = 0;
    // Hands the URL to the desktop's handler for it (a file to the program
    // that shows its type, a page to the web browser), with no shell
    // between. False when no handler could be started.
    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace rilo
