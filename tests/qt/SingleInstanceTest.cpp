// One editor a user and display, on real local sockets in a folder of the
// test's own: a later start hands its files over, a dead editor's socket is
// replaced, and what is not a hand-over is dropped.
#include "platform/qt/SingleInstance.h"

#include <QDialog>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace rilo::qt {
namespace {

using Outcome = SingleInstance::Outcome;

class SingleInstanceTest : public ::testing::Test {
protected:
    QString socketPath() const { return dir.filePath(QStringLiteral("rilo-html-test")); }

    // The first start, which serves; it notes what it is handed.
    void startServing() {
        first = std::make_unique<SingleInstance>(socketPath());
        first->onFilesReceived = [this](const QStringList& files) { received << files; };
        ASSERT_EQ(first->start({}), Outcome::Serving);
    }

    // A later start blocks until it has the receipt, so it runs on a thread
    // of its own while this thread's loop serves it.
    Outcome startAnother(const QStringList& files) {
        Outcome outcome = Outcome::Alone;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            SingleInstance other(socketPath());
            outcome = other.start(files);
        }));
        thread->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return thread->isFinished(); }, 10000));
        thread->wait();
        return outcome;
    }

    QTemporaryDir dir;
    std::unique_ptr<SingleInstance> first;
    QList<QStringList> received;
};

TEST_F(SingleInstanceTest, ALaterStartHandsItsFilesToTheFirstThroughAnOwnerOnlySocket) {
    startServing();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(socketPath()) & others, QFile::Permissions{});

    const QStringList files = {QStringLiteral("/tmp/日本語.html"), QStringLiteral("/tmp/b c.css")};
    EXPECT_EQ(startAnother(files), Outcome::HandedOver);
    // A start without files hands over an empty list: the window comes up.
    EXPECT_EQ(startAnother({}), Outcome::HandedOver);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 5000));
    EXPECT_EQ(received[0], files);
    EXPECT_EQ(received[1], QStringList{});
}

// The socket file of an editor that was killed stays, with nobody listening.
TEST_F(SingleInstanceTest, AKilledEditorsSocketIsReplaced) {
    const QByteArray path = QFile::encodeName(socketPath());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(socketPath()));

    startServing();
    EXPECT_EQ(startAnother({QStringLiteral("/a.html")}), Outcome::HandedOver);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received[0], QStringList{QStringLiteral("/a.html")});
}

TEST_F(SingleInstanceTest, ForeignBytesAreDroppedUnansweredAndTheEditorGoesOnServing) {
    startServing();
    QLocalSocket foreign;
    foreign.connectToServer(socketPath());
    ASSERT_TRUE(foreign.waitForConnected(5000));
    foreign.write("GET / HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return foreign.state() == QLocalSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(foreign.readAll(), QByteArray());

    EXPECT_EQ(startAnother({QStringLiteral("/a.html")}), Outcome::HandedOver);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received, QList<QStringList>{QStringList{QStringLiteral("/a.html")}});
}

// The start that handed over has its receipt at once; the files wait.
TEST_F(SingleInstanceTest, FilesWaitUntilTheModalDialogTheUserIsAnsweringHasGone) {
    startServing();
    QDialog question;
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    EXPECT_EQ(startAnother({QStringLiteral("/a.html")}), Outcome::HandedOver);
    QTest::qWait(500);
    EXPECT_TRUE(received.isEmpty());
    question.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received[0], QStringList{QStringLiteral("/a.html")});
}

TEST(SingleInstance, RunsAloneWithoutADisplay) {
    // The tests run on the offscreen platform.
    EXPECT_EQ(SingleInstance::socketPathForThisSession(), QString());
    EXPECT_EQ(SingleInstance(QString()).start({QStringLiteral("/a.html")}), Outcome::Alone);
}

} // namespace
} // namespace rilo::qt
