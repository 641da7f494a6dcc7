#pragma once

#include "editor/Form1.h"
#include "shell/frmAbout.h"
#include "shell/frmSplash.h"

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

    frmSplash* splash() const { return splash_.get(); }
    Form1* editor() const { return editor_.get(); }
    frmAbout* about() const { return about_.get(); }

private:
    void showEditor();
    void showAbout();
    bool aboutOpen() const;
    void quitWhenNoWindowIsLeft();

    Toolkit& toolkit_;
    Startup startup_;
    std::unique_ptr<frmSplash> splash_;
    std::unique_ptr<Form1> editor_;
    std::unique_ptr<frmAbout> about_;
};

} // namespace rilo
