#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace rilo {

// Starts programs by their path, directly: nothing in the path or the
// arguments is read as a command, so a path with spaces or shell characters
// starts that file or fails, and each argument reaches the program whole.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the program without waiting for it. False when it could not be
    // started.
    virtual bool start(const QString& path, const QStringList& arguments) = 0;
    bool start(const QString& path) { return start(path, {}); }
    // Hands the URL to the desktop's handler for it (a file to the program
    // that shows its type, a page to the web browser), with no shell
    // between. False when no handler could be started.
    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace rilo
