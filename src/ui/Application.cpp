#include "ui/Application.h"

#include "files/DocumentMessages.h"

#include <utility>

namespace rilo {

Application::Application(Toolkit& toolkit, Startup startup)
    : toolkit_(toolkit), startup_(std::move(startup)) {
    startup_.showAbout = [this] { showAbout(); };
}

Application::~Application() = default;

void Application::start() {
    splash_ = std::make_unique<SplashWindow>(toolkit_, [this] { showEditor(); });
    splash_->load();
    splash_->show();
}

void Application::openFiles(const QStringList& paths) {
    if (editor_ && editor_->isShown()) {
        editor_->openFiles(paths);
        editor_->show();
        return;
    }
    // The window that loads next opens them: the one the splash window
    // brings up, or a new one once the closed one has gone, which a start
    // without files asks for too.
    startup_.files += paths;
    toolkit_.post([this] {
        if (!splash_ && !editor_)
            showEditor();
    });
}

void Application::showEditor() {
    // The splash window goes once its own unload has returned.
    toolkit_.post([this] { splash_.reset(); });
    editor_ = std::make_unique<EditorWindow>(toolkit_, startup_);
    startup_.files.clear();
    editor_->whenClosed([this] {
        toolkit_.post([this] {
            editor_.reset();
            quitWhenNoWindowIsLeft();
        });
    });
    editor_->holdNotices();
    editor_->load();
    editor_->show();
    toolkit_.post([this] { tellWhatStartingFound(); });
}

// Once the splash window has gone and the editor is up.
void Application::tellWhatStartingFound() {
    if (!editor_)
        return;
    editor_->showHeldNotices();
    if (editor_)
        editor_->offerRecovery();
}

bool Application::endWithoutQuestions() {
    // A window that has closed has had its questions answered.
    if (!editor_ || !editor_->isShown())
        return true;
    const RecoveryOutcome kept = editor_->endWithoutQuestions();
    if (kept.kind != RecoveryOutcome::Kind::Failed)
        return true;
    // Told once the signal's handling has returned; a further request while
    // the message is up needs no second one.
    if (!std::exchange(tellingCopyFailure_, true))
        toolkit_.post([this, kept] {
            toolkit_.messageBox().show(messages::recoveryCopyFailed(kept), MessageBox::Buttons::Ok,
                                       MessageBox::Icon::Exclamation, messages::warningTitle());
            tellingCopyFailure_ = false;
        });
    return false;
}

// An open box is shown again; a closed one that is still waiting to go is
// replaced by a new one.
void Application::showAbout() {
    if (!aboutOpen()) {
        about_ = std::make_unique<AboutBox>(toolkit_);
        about_->window->onClosed = [this] {
            // The box goes once its own close has returned.
            toolkit_.post([this] {
                if (!aboutOpen())
                    about_.reset();
                quitWhenNoWindowIsLeft();
            });
        };
        about_->load();
    }
    about_->show();
}

bool Application::aboutOpen() const { return about_ && about_->window->isVisible(); }

void Application::quitWhenNoWindowIsLeft() {
    const bool editorOpen = editor_ && editor_->isShown();
    if (!editorOpen && !aboutOpen())
        toolkit_.quit();
}

} // namespace rilo
