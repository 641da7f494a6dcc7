// Start-up through the splash window, and the end of the application.
#include "files/DocumentMessages.h"
#include "platform/model/ModelToolkit.h"
#include "support/ApplicationFixture.h"
#include "support/EditorDriver.h"
#include "ui/Application.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

class StartupTest : public test::ApplicationFixture {
protected:
    void SetUp() override { startApplication(); }
    ModelTimer& timer() { return *splashWindow().timers.at(0); }
    test::EditorDriver ui{tk};
};

TEST_F(StartupTest, SplashIsSetUpAsDesigned) {
    SplashWindow& s = *app->splash();
    EXPECT_EQ(splashWindow().kind, WindowKind::Splash);
    EXPECT_TRUE(splashWindow().isVisible());
    EXPECT_TRUE(splashWindow().centered);
    EXPECT_EQ(splashWindow().backColor, 0u);
    EXPECT_EQ(splashWindow().geometry().width, 6468);
    EXPECT_EQ(splashWindow().geometry().height, 3492);
    EXPECT_EQ(s.picture->geometry(), (Rect{0, 0, 6144, 3072}));
    EXPECT_EQ(s.platformLabel->caption(), QStringLiteral("Windows95,98"));
    EXPECT_EQ(s.versionLabel->caption(), QStringLiteral("Ver. 1.2.8"));
    EXPECT_FALSE(s.copyrightLabel->caption().isEmpty());
    EXPECT_EQ(timer().interval(), 3000);
    EXPECT_TRUE(timer().enabled());
    EXPECT_EQ(app->editor(), nullptr);
}

TEST_F(StartupTest, TimerClosesTheSplashAndShowsTheLoadedEditor) {
    timer().fire();
    ASSERT_NE(app->editor(), nullptr);
    EXPECT_TRUE(ui.window().isVisible());
    EXPECT_TRUE(ui.window().isActive());
    EXPECT_EQ(ui.window().caption(), QStringLiteral("Rilo HTML"));
    tk.processEvents();
    EXPECT_EQ(app->splash(), nullptr);
}

TEST_F(StartupTest, AnyKeyClosesTheSplashAtOnceAndNeverReachesTheEditor) {
    for (int key : {keys::Escape, keys::Enter, int('a'), int('<')}) {
        SetUp();
        splashWindow().typeKey(key);
        ASSERT_NE(app->editor(), nullptr);
        TextBox& box = app->editor()->documents().current().boxes().plain();
        EXPECT_EQ(box.text(), QString());
        // Tag completion acts on a "<" only after the key "<": the key on the
        // splash was not recorded as typed into the editor.
        ui.choose(QStringLiteral("tagCompletionItem"));
        box.setSelText(QStringLiteral("<"));
        EXPECT_EQ(box.text(), QStringLiteral("<")) << key;
    }
}

TEST_F(StartupTest, SplashClosesOnlyOnce) {
    splashWindow().typeKey('x');
    EditorWindow* editor = app->editor();
    timer().fire(); // the timer is stopped with the window
    splashWindow().typeKey('y');
    EXPECT_EQ(app->editor(), editor);
    EXPECT_EQ(tk.windows.size(), 2u);
}

TEST_F(StartupTest, ClosingTheEditorEndsTheApplication) {
    timer().fire();
    tk.processEvents();
    ui.choose(QStringLiteral("exitItem"));
    EXPECT_FALSE(tk.quitRequested);
    tk.processEvents();
    EXPECT_EQ(app->editor(), nullptr);
    EXPECT_TRUE(tk.quitRequested);
    EXPECT_TRUE(tk.windows.empty());
}

// Every file named opens in the one window, a document each, in the order
// given; the last is shown. No further program is started.
TEST_F(StartupTest, EveryFileNamedOpensInTheOneWindow) {
    Startup s;
    s.files = {dir.filePath(QStringLiteral("a.html")), dir.filePath(QStringLiteral("-b.html"))};
    for (const QString& name : s.files) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QFileInfo(name).fileName().toUtf8());
    }
    app = std::make_unique<Application>(tk, s);
    app->start();
    EXPECT_TRUE(tk.programs_.started.isEmpty());

    splashWindow().typeKey(keys::Escape);
    EditorWindow& editor = *app->editor();
    ASSERT_EQ(editor.documents().count(), 2);
    EXPECT_EQ(editor.documents().at(0).box().text(), QStringLiteral("a.html"));
    EXPECT_EQ(editor.documents().at(1).box().text(), QStringLiteral("-b.html"));
    EXPECT_EQ(ui.window().caption(), s.files[1] + QStringLiteral(" - Rilo Java"));
    tk.processEvents();
    EXPECT_TRUE(tk.messageBox_.shown.empty());
}

QString writtenFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

QString captionFor(const QString& path) { return path + QStringLiteral(" - Rilo Java"); }

// A later start's files: over the untouched document of the start the first
// opens as the command line opens it, a name not yet taken included; each
// further one beside the documents open, asking nothing; a file open already
// is shown. The window comes to the front either way.
TEST_F(StartupTest, HandedOverFilesOpenInTheRunningWindowAndBringItToTheFront) {
    timer().fire();
    tk.processEvents();
    EditorWindow& editor = *app->editor();
    const QString newName = dir.filePath(QStringLiteral("new.html"));
    tk.active = nullptr;
    app->openFiles({newName});
    EXPECT_EQ(ui.window().caption(), captionFor(newName));
    EXPECT_TRUE(ui.window().isActive());
    EXPECT_FALSE(QFile::exists(newName));

    editor.documents().current().box().setText(QStringLiteral("edited"));
    const QString b = writtenFile(dir, QStringLiteral("b.html"), "<p>b</p>");
    app->openFiles({b});
    EXPECT_TRUE(tk.messageBox_.shown.empty());
    ASSERT_EQ(editor.documents().count(), 2);
    EXPECT_EQ(ui.window().caption(), captionFor(b));
    EXPECT_EQ(editor.documents().current().box().text(), QStringLiteral("<p>b</p>"));
    EXPECT_EQ(editor.documents().at(0).box().text(), QStringLiteral("edited"));

    app->openFiles({b, newName});
    EXPECT_EQ(editor.documents().count(), 2);
    EXPECT_EQ(ui.window().caption(), captionFor(newName));
}

// Handed over while the splash shows, the files wait for the editor; after
// the editor has closed with the about box still open, a new editor comes up
// with them, or empty for a start without files.
TEST_F(StartupTest, HandedOverFilesWaitForTheEditorOrBringUpANewOne) {
    const QString a = writtenFile(dir, QStringLiteral("a.html"), "<p>a</p>");
    app->openFiles({a});
    tk.processEvents();
    EXPECT_EQ(app->editor(), nullptr);
    timer().fire();
    tk.processEvents();
    EXPECT_EQ(ui.window().caption(), captionFor(a));

    ui.choose(QStringLiteral("aboutItem"));
    ui.choose(QStringLiteral("exitItem"));
    tk.processEvents();
    ASSERT_EQ(app->editor(), nullptr);
    const QString b = writtenFile(dir, QStringLiteral("b.html"), "<p>b</p>");
    app->openFiles({b});
    tk.processEvents();
    ASSERT_NE(app->editor(), nullptr);
    EXPECT_EQ(ui.window().caption(), captionFor(b));
    EXPECT_TRUE(ui.window().isVisible());

    // A start without files brings up an empty one.
    ui.choose(QStringLiteral("exitItem"));
    tk.processEvents();
    ASSERT_EQ(app->editor(), nullptr);
    app->openFiles({});
    tk.processEvents();
    ASSERT_NE(app->editor(), nullptr);
    EXPECT_EQ(ui.window().caption(), QStringLiteral("Rilo HTML"));
}

} // namespace
} // namespace rilo
