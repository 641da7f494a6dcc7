/*
 * Creates Qt windows and common dialogs for the program, and runs deferred work through the Qt
 * event loop.
 */
#include "platform/qt/QtToolkit.h"

#include "platform/qt/QtWindow.h"

#include <QCoreApplication>
#include <QTimer>

namespace rilo::qt {

std::unique_ptr<Window> QtToolkit::createWindow(WindowKind kind) {
    return std::make_unique<QtWindow>(kind);
}

std::unique_ptr<CommonDialog> QtToolkit::createCommonDialog(Window& owner) {
    auto* w = dynamic_cast<QtWindow*>(&owner);
    // An owner that is not a QtWindow gives the dialog no parent widget; every dialog shares the
    // toolkit's one printer.
    return std::make_unique<QtCommonDialog>(w ? w->widget() : nullptr, &printer_);
}

Registry& QtToolkit::registry() {
    if (!registry_)
        registry_ = systemRegistry();
    return *registry_;
}

void QtToolkit::post(std::function<void()> task) {
    // A zero-length timer runs the task once control is back in the event loop, after the current
    // handler has returned.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(task));
}

void QtToolkit::quit() {
    // Deferred the same way, so the handler that asked to quit finishes first.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
}

} // namespace rilo::qt
