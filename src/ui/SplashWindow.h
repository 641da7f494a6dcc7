#pragma once

#include "platform/Toolkit.h"

#include <functional>
#include <memory>

namespace rilo {

// The splash window: shown at start, closed by its timer or by any typed key,
// once; closing it hands over to the editor window.
class SplashWindow {
public:
    static constexpr int Interval = 3000;

    // onClosing runs when the window closes, however that happens.
    SplashWindow(Toolkit& toolkit, std::function<void()> onClosing);

    void load();
    void show();
    void onTimer();
    void onKeyPress(int& keyAscii);
    void onUnload(int& cancel);
    bool closed() const { return closed_; }

    std::unique_ptr<Window> window;
    Frame* frame = nullptr;
    Picture* picture = nullptr;
    Label* platformLabel = nullptr;
    Label* versionLabel = nullptr;
    Label* copyrightLabel = nullptr;
    Timer* closeTimer = nullptr;

private:
    void closeOnce();

    std::function<void()> unload_;
    bool closed_ = false;
};

// "Ver. " and the major, minor and revision numbers.
QString versionText();

} // namespace rilo
