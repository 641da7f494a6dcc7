#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace rilo::qt {

// One editor for each user and display. The first start listens on a local
// socket only its user may reach; a later start hands its files to it there
// and ends. A socket left by an editor that was killed is replaced, and a
// lock file beside it keeps two starts at the same moment from both
// listening.
class SingleInstance : public QObject {
public:
    enum class Outcome {
        HandedOver, // the running editor took the files: this start ends
        Serving,    // this start is the editor others hand their files to
        Alone,      // neither could be done: this start runs on its own
    };

    // `socketPath` is the socket's full path; the lock is that path with ".lock".
    explicit SingleInstance(QString socketPath);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The socket of this user on the display the application shows on, in
    // the user's runtime folder (the system's temporary folder without one);
    // empty on a platform without a display (offscreen), where each start
    // runs on its own.
    static QString socketPathForThisSession();

    Outcome start(const QStringList& files);

    // Files another start handed over, called from the event loop once that
    // start has had its receipt and no modal dialog is up.
    std::function<void(const QStringList& files)> onFilesReceived;

private:
    enum class Handing { Taken, NoEditor, Failed };
    Handing handOver(const QStringList& files) const;
    bool listen();
    void acceptConnections();
    void readFrom(QLocalSocket* socket);
    void deliver(const QStringList& paths);

    QString socketPath_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace rilo::qt
