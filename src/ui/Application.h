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

    // Creates and shows the splash window.
    void start();

    // Files another start of the program handed over, none or more: the
    // editor window opens them and comes to the front. Before it is up they
    // wait for it; after it has closed (the about box still open) a new one
    // comes up with them.
    void openFiles(const QStringList& paths);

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
    bool tellingCopyFailure_ = false;
};

} // namespace rilo
