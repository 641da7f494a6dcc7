#include "platform/qt/SingleInstance.h"

#include "platform/HandOver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <unistd.h>

namespace rilo::qt {

namespace {
// A running editor answers within milliseconds, also with a modal dialog up
// (its loop goes on reading); one that does not answer in this time is hung.
constexpr int AnswerWait = 3000;
// How long a start waits for another one that is just starting to listen.
constexpr int LockWait = 5000;
// A client that sends no whole message in this time is dropped.
constexpr int ClientWait = 5000;
// How often files wait for a modal dialog to go.
constexpr int ModalPoll = 200;
} // namespace

SingleInstance::SingleInstance(QString socketPath) : socketPath_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPathForThisSession() {
    const QString platform = QGuiApplication::platformName();
    QString key;
    if (platform == QLatin1String("xcb"))
        key = x11DisplayKey(qEnvironmentVariable("DISPLAY"));
    else if (platform.startsWith(QLatin1String("wayland")))
        key =
            waylandDisplayKey(qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0")));
    else
        return {};
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath();
    return folder + u'/' + handOverSocketName(uint(::getuid()), key);
}

SingleInstance::Outcome SingleInstance::start(const QStringList& files) {
    if (socketPath_.isEmpty())
        return Outcome::Alone;
    switch (handOver(files)) {
    case Handing::Taken: return Outcome::HandedOver;
    case Handing::Failed: return Outcome::Alone;
    case Handing::NoEditor: break;
    }
    // Two starts at the same moment: the one that gets the lock listens, the
    // other then finds it listening.
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWait))
        return Outcome::Alone;
    switch (handOver(files)) {
    case Handing::Taken: return Outcome::HandedOver;
    case Handing::Failed: return Outcome::Alone;
    case Handing::NoEditor: break;
    }
    return listen() ? Outcome::Serving : Outcome::Alone;
}

SingleInstance::Handing SingleInstance::handOver(const QStringList& files) const {
    const QFileInfo socketFile(socketPath_);
    if (!socketFile.exists())
        return Handing::NoEditor;
    // Someone else's socket under this user's name is neither talked to nor
    // replaced.
    if (socketFile.ownerId() != uint(::getuid()))
        return Handing::Failed;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    QDeadlineTimer deadline(AnswerWait);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        // Nobody listens: the editor that made the socket was killed.
        const bool stale = socket.error() == QLocalSocket::ConnectionRefusedError ||
                           socket.error() == QLocalSocket::ServerNotFoundError;
        return stale ? Handing::NoEditor : Handing::Failed;
    }
    socket.write(encodeHandOver(files));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return Handing::Failed;
    const QByteArray receipt = handOverReceipt();
    QByteArray answer;
    while (answer.size() < receipt.size() && socket.waitForReadyRead(int(deadline.remainingTime())))
        answer += socket.readAll();
    return answer.startsWith(receipt) ? Handing::Taken : Handing::Failed;
}

bool SingleInstance::listen() {
    // A socket that no editor listens on any more.
    QLocalServer::removeServer(socketPath_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        server_.reset();
        return false;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        QTimer::singleShot(ClientWait, socket, [socket] { socket->abort(); });
        // Bytes may have come with the connection.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket* socket) {
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    const HandOverReading reading = readHandOver(received);
    switch (reading.state) {
    case HandOverReading::State::Incomplete: socket->setProperty("received", received); return;
    case HandOverReading::State::Rejected: socket->abort(); return;
    case HandOverReading::State::Complete: break;
    }
    socket->write(handOverReceipt());
    socket->disconnectFromServer();
    // The files open once the other start has its answer and may end: opening
    // may ask a question.
    QTimer::singleShot(0, this, [this, paths = reading.paths] { deliver(paths); });
}

// A question or a file dialog the user is answering is not pulled from under
// them: the files wait until it has gone.
void SingleInstance::deliver(const QStringList& paths) {
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(ModalPoll, this, [this, paths] { deliver(paths); });
        return;
    }
    if (onFilesReceived)
        onFilesReceived(paths);
}

} // namespace rilo::qt
