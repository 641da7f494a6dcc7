// The recovery keeper on a real editing box and a real timer: typing writes
// the recovery file after the pause, with the text exactly as typed, while
// the event loop runs on.
#include "files/RecoveryKeeper.h"
#include "platform/qt/QtToolkit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

template <typename Done> bool processEventsUntil(Done done, int ms = 5000) {
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(RecoveryKeeperQtTest, TypedTextReachesTheFileAfterThePause) {
    qt::QtToolkit tk;
    const std::unique_ptr<Window> window = tk.createWindow(WindowKind::Main);
    TextBox& box = window->addTextBox(TextBoxKind::Editing);
    window->show();
    QTemporaryDir dir;
    RecoveryTiming timing;
    timing.pauseMs = 200;
    timing.tickMs = 50;
    RecoveryKeeper keeper(dir.filePath(u"recovery"_qs), window->addTimer(), timing);
    const RecoveryKeeper::Source source = [&box] {
        return RecoverySource{box.utf8(), u"/d/page.html"_qs, {}};
    };
    box.onChange = [&] { keeper.noteEdited(1, source); };

    box.setText(u"<p>日本語</p>\r\n"_qs);
    box.setSelStart(box.length());
    box.setSelText(u"typed"_qs);
    ASSERT_TRUE(processEventsUntil([&] {
        return !keeper.fileOf(1).isEmpty() && QFileInfo::exists(keeper.fileOf(1)) && keeper.idle();
    }));
    const RecoveryRead read = readRecoveryFile(keeper.fileOf(1));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.text, "<p>日本語</p>\r\ntyped");

    keeper.noteSaved(1);
    EXPECT_TRUE(processEventsUntil([&] { return keeper.idle(); }));
    keeper.waitForWrites();
    EXPECT_TRUE(QDir(dir.filePath(u"recovery"_qs)).isEmpty());
}

} // namespace
} // namespace rilo
