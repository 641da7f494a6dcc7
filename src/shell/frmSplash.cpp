#include "shell/frmSplash.h"

#include "Version.h"

namespace rilo {

namespace {
constexpr Color Black = 0x00000000;
constexpr Color Cyan = 0x00FFFF00;
constexpr Color White = 0x00FFFFFF;
const QString UiFont = QStringLiteral("ＭＳ Ｐゴシック");
} // namespace

QString versionText() {
    return QStringLiteral("Ver. %1.%2.%3")
        .arg(version::major)
        .arg(version::minor)
        .arg(version::revision);
}

// The handlers below capture this. The window is a member, so it and its handlers go away with
// this object. The version caption is left empty here and set in Form_Load.
frmSplash::frmSplash(Toolkit& toolkit, std::function<void()> onUnload)
    : window(toolkit.createWindow(WindowKind::Splash)), unload_(std::move(onUnload)) {
    window->setBackColor(Black);
    window->setClientGeometry({0, 0, 6396, 3420});

    Frame1 = &window->addFrame();
    Frame1->setGeometry({150, 180, 6096, 3072});
    Frame1->setBackColor(Black);

    Image1 = &window->addPicture(Frame1);
    Image1->setGeometry({0, 0, 6144, 3072});
    Image1->setPicture(QStringLiteral("splash"));

    lblPlatform = &window->addLabel(Frame1);
    lblPlatform->setGeometry({3840, 720, 1944, 312});
    lblPlatform->setCaption(QStringLiteral("Windows95,98"));
    lblPlatform->setAlignment(Alignment::Right);
    lblPlatform->setForeColor(Cyan);
    lblPlatform->setFont({UiFont, 15.6, true});
    lblPlatform->setAutoSize(true);

    lblVersion = &window->addLabel(Frame1);
    lblVersion->setGeometry({3240, 1200, 2052, 288});
    lblVersion->setForeColor(White);
    lblVersion->setFont({UiFont, 12, true});
    lblVersion->setAutoSize(true);

    lblCopyright = &window->addLabel(Frame1);
    lblCopyright->setGeometry({3240, 1560, 2772, 252});
    lblCopyright->setCaption(QStringLiteral("© 2026 Rilo HTML developers"));
    lblCopyright->setForeColor(White);
    lblCopyright->setFont({UiFont, 9});

    Timer1 = &window->addTimer();
    Timer1->setInterval(Interval);
    Timer1->onTimer = [this] { Timer1_Timer(); };
    Timer1->setEnabled(true);

    // Both this handler and the timer close through closeOnce, so whichever comes first closes the
    // window and the other does nothing.
    window->onKeyPress = [this](int& key) { Form_KeyPress(key); };
    window->onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

void frmSplash::Form_Load() {
    lblVersion->setCaption(versionText());
    Image1->setHeight(3072);
    Image1->setWidth(6144);
    // The outer size set here is 72 larger each way than the client area set in the constructor:
    // 6396 + 72 = 6468 and 3420 + 72 = 3492.
    Rect outer = window->geometry();
    outer.height = 3492;
    outer.width = 6468;
    window->setGeometry(outer);
}

void frmSplash::show() {
    window->centerOnScreen();
    window->show();
    window->activate();
}

void frmSplash::Timer1_Timer() { closeOnce(); }

void frmSplash::Form_KeyPress(int& keyAscii) {
    keyAscii = 0; // the key is the splash window's alone
    closeOnce();
}

void frmSplash::Form_Unload(int&) {
    // Unload may come from a close that did not pass through closeOnce. Stopping the timer keeps a
    // later tick from closing the window again.
    Timer1->setEnabled(false);
    if (unload_)
        unload_();
}

void frmSplash::closeOnce() {
    if (closed_)
        return;
    closed_ = true;
    window->close();
}

} // namespace rilo
