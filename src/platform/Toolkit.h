#pragma once

#include "platform/Printer.h"
#include "platform/Processes.h"
#include "platform/Programs.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/Window.h"

#include <functional>
#include <memory>

namespace rilo {

// Creates windows and reaches the system services: the model toolkit in
// tests, the Qt toolkit in the application.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    virtual std::unique_ptr<Window> createWindow(WindowKind kind) = 0;
    virtual std::unique_ptr<CommonDialog> createCommonDialog(Window& owner) = 0;
    virtual MessageBox& messageBox() = 0;
    virtual Clipboard& clipboard() = 0;
    // The printer that the print dialog chooses.
    virtual Printer& printer() = 0;
    virtual Registry& registry() = 0;
    virtual ProgramStarter& programs() = 0;
    virtual ProcessRunner& processes() = 0;
    // Runs task once control is back in the event loop.
    virtual void post(std::function<void()> task) = 0;
    // Ends the application once control is back in the event loop.
    virtual void quit() = 0;
};

} // namespace rilo
