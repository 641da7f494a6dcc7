#pragma once

#include "ui/AboutBox.h"
#include "ui/EditorWindow.h"
#include "ui/SplashWindow.h"

#include <memory>

namespace rilo {

// The life of the application: the splash window, then the editor window.
// The application ends when none of its windows is left.
class Application {
public:
    Application(Toolkit& toolkit, Startup startup);
    ~Application();

    // Creates and shows the splash window; nothing runs before it.
    void start();

    SplashWindow* splash() const { return splash_.get(); }
    EditorWindow* editor() const { return editor_.get(); }
    AboutBox* about() const { return about_.get(); }

private:
    void showEditor();
    void showAbout();
    bool aboutOpen() const;
    void quitWhenNoWindowIsLeft();

    Toolkit& toolkit_;
    Startup startup_;
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<EditorWindow> editor_;
    std::unique_ptr<AboutBox> about_;
};

} // namespace rilo
