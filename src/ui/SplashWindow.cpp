#include "ui/SplashWindow.h"

#include "Version.h"

namespace rilo {

namespace {
constexpr Color Black = 0x00000000;
constexpr Color Cyan = 0x00FFFF00;
constexpr Color White = 0x00FFFFFF;
const QString UiFont = QStringLiteral("ＭＳ Ｐゴシック");
} // namespace

// Gives "Ver. " followed by the major, minor and revision numbers, each joined by a dot in turn
// through arg().
QString versionText() {
    return QStringLiteral("Ver. %1.%2.%3")
        .arg(version::major)
        .arg(version::minor)
        .arg(version::revision);
}

SplashWindow::SplashWindow(Toolkit& toolkit, std::function<void()> onClosing)
    : window(toolkit.createWindow(WindowKind::Splash)), unload_(std::move(onClosing)) {
    window->setBackColor(Black);
    window->setClientGeometry({0, 0, 6396, 3420});

    frame = &window->addFrame();
    frame->setGeometry({150, 180, 6096, 3072});
    frame->setBackColor(Black);

    picture = &window->addPicture(frame);
    picture->setGeometry({0, 0, 6144, 3072});
    picture->setPicture(QStringLiteral("splash"));

    platformLabel = &window->addLabel(frame);
    platformLabel->setGeometry({3840, 720, 1944, 312});
    platformLabel->setCaption(QStringLiteral("Windows95,98"));
    platformLabel->setAlignment(Alignment::Right);
    platformLabel->setForeColor(Cyan);
    platformLabel->setFont({UiFont, 15.6, true});
    platformLabel->setAutoSize(true);

    versionLabel = &window->addLabel(frame);
    versionLabel->setGeometry({3240, 1200, 2052, 288});
    versionLabel->setForeColor(White);
    versionLabel->setFont({UiFont, 12, true});
    versionLabel->setAutoSize(true);

    copyrightLabel = &window->addLabel(frame);
    copyrightLabel->setGeometry({3240, 1560, 2772, 252});
    copyrightLabel->setCaption(QStringLiteral("© 2026 Rilo HTML developers"));
    copyrightLabel->setForeColor(White);
    copyrightLabel->setFont({UiFont, 9});

    closeTimer = &window->addTimer();
    // The timer is started here in the constructor, so it counts from construction and not from
    // show().
    closeTimer->setInterval(Interval);
    closeTimer->onTimer = [this] { onTimer(); };
    closeTimer->setEnabled(true);

    window->onKeyPress = [this](int& key) { onKeyPress(key); };
    window->onUnload = [this](int& cancel) { onUnload(cancel); };
}

void SplashWindow::load() {
    versionLabel->setCaption(versionText());
    picture->setHeight(3072);
    picture->setWidth(6144);
    // Only the size is replaced; the window keeps the position it already has until show() centres
    // it.
    Rect outer = window->geometry();
    outer.height = 3492;
    outer.width = 6468;
    window->setGeometry(outer);
}

void SplashWindow::show() {
    window->centerOnScreen();
    window->show();
    window->activate();
}

void SplashWindow::onTimer() { closeOnce(); }

void SplashWindow::onKeyPress(int& keyAscii) {
    keyAscii = 0; // the key is the splash window's alone
    closeOnce();
}

void SplashWindow::onUnload(int&) {
    // The timer is stopped first so that no further tick can reach closeOnce after unloading has
    // begun.
    closeTimer->setEnabled(false);
    // The callback is optional; with none given, closing only stops the timer.
    if (unload_)
        unload_();
}

void SplashWindow::closeOnce() {
    if (closed_)
        return;
    // closed_ is set before close(), so a tick or key arriving during the close returns at once.
    closed_ = true;
    window->close();
}

} // namespace rilo
