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

    // Starts the program again for each file named after the first, then
    // creates and shows the splash window.
    void start();

    // Asked to end by the system (SIGTERM, SIGHUP), with nobody to answer
    // a question: the edited document is kept as a recovery copy, then
    // everything is written as at Exit. True when the program may end; when
    // the copy could not be written it stays, and says why.
    bool endWithoutQuestions();

    SplashWindow* splash() const { return splash_.get(); }
    EditorWindow* editor() const { return editor_.get(); }
    AboutBox* about() const { return about_.get(); }

private:
    void showEditor();
    void tellWhatStartingFound();
    void showAbout();
    bool aboutOpen() const;
    void quitWhenNoWindowIsLeft();

    Toolkit& toolkit_;
    Startup startup_;
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<EditorWindow> editor_;
    std::unique_ptr<AboutBox> about_;
    // The further files whose program could not be started.
    bool tellingCopyFailure_ = false;
};

} // namespace rilo
