// The about box on real widgets, and starting a program for real.
#include "platform/qt/QtSystem.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWindow.h"
#include "ui/AboutBox.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

TEST(AboutQtTest, EnterAndEscCloseTheBox) {
    qt::QtToolkit tk;
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        // A new box is made for each key, since each key press closes the box.
        AboutBox about(tk);
        about.load();
        about.show();
        QWidget* w = dynamic_cast<qt::QtWindow&>(*about.window).widget();
        // Waiting until the box is active makes sure the key press reaches its focus widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Rilo HTMLのﾊﾞｰｼﾞｮﾝ情報"));
        bool closed = false;
        about.window->onClosed = [&] { closed = true; };
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_TRUE(closed) << key;
        EXPECT_FALSE(w->isVisible());
    }
}

TEST(AboutQtTest, ProgramStartsByItsPathWithNoShellBetween) {
    QTemporaryDir dir;
    // The folder name contains a semicolon, spaces and $(x). A shell reading the path would split
    // it and run "touch hacked".
    const QString folder = dir.filePath(QStringLiteral("my tools; touch hacked $(x)"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/sys info");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes a marker next to itself, so the marker appears only if the script was
    // started from its real path.
    script.write("#!/bin/sh\necho started > \"$(dirname \"$0\")/marker\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    qt::QtProgramStarter starter;
    EXPECT_TRUE(starter.start(program));
    const QString marker = folder + QStringLiteral("/marker");
    // Polls for up to 100 × 50 ms, which is 5 seconds, because the program runs on its own.
    for (int i = 0; i < 100 && !QFile::exists(marker); ++i)
        QTest::qWait(50);
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("hacked"))));

    EXPECT_FALSE(starter.start(QString()));
    EXPECT_FALSE(starter.start(folder + QStringLiteral("/missing")));
    // The whole string is taken as one path with no arguments, and no such file exists.
    EXPECT_FALSE(starter.start(QStringLiteral("/bin/echo hello")));
}

} // namespace
} // namespace rilo
