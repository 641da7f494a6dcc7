#pragma once

#include "platform/Toolkit.h"

#include <functional>
#include <memory>

namespace rilo {

// The splash window: shown at start, closed by its timer or by any typed key,
// once; closing it hands over to the editor window.
class frmSplash {
public:
    static constexpr int Interval = 3000;

    // onUnload runs when the window closes, however that happens.
    frmSplash(Toolkit& toolkit, std::function<void()> onUnload);

    void Form_Load();
    void show();
    void Timer1_Timer();
    void Form_KeyPress(int& keyAscii);
    void Form_Unload(int& cancel);
    bool closed() const { return closed_; }

    std::unique_ptr<Window> window;
    Frame* Frame1 = nullptr;
    Picture* Image1 = nullptr;
    Label* lblPlatform = nullptr;
    Label* lblVersion = nullptr;
    Label* lblCopyright = nullptr;
    Timer* Timer1 = nullptr;

private:
    void closeOnce();

    std::function<void()> unload_;
    bool closed_ = false;
};

// "Ver. " and the major, minor and revision numbers.
QString versionText();

} // namespace rilo
