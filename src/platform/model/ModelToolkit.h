#pragma once

#include "platform/MemoryRegistry.h"
#include "platform/Toolkit.h"
#include "platform/model/ModelControl.h"
#include "platform/model/ModelPrinter.h"
#include "platform/model/ModelProcesses.h"
#include "platform/model/ModelPrograms.h"
#include "platform/model/ModelServices.h"
#include "platform/model/ModelWindow.h"

#include <vector>

namespace rilo {

// The toolkit in memory: windows, dialogs, message boxes and the clipboard
// that tests drive and inspect.
class ModelToolkit : public Toolkit {
public:
    std::unique_ptr<Window> createWindow(WindowKind kind) override;
    std::unique_ptr<CommonDialog> createCommonDialog(Window& owner) override;
    MessageBox& messageBox() override { return messageBox_; }
    Clipboard& clipboard() override { return clipboard_; }
    Printer& printer() override { return printer_; }
    Registry& registry() override { return registry_; }
    ProgramStarter& programs() override { return programs_; }
    ProcessRunner& processes() override { return processes_; }
    void post(std::function<void()> task) override { posted_.push_back(std::move(task)); }
    void quit() override { quitRequested = true; }
    bool quitRequested = false;

    // Runs the posted tasks, as the event loop would.
    void processEvents();

    // The one screen's work area: 1600 x 1000 pixels at 96 dots an inch.
    Rect screen{0, 0, 24000, 15000};

    // The windows that exist and are shown.
    std::vector<ModelWindow*> openWindows() const;
    std::vector<ModelWindow*> windows; // every window that exists
    ModelWindow* active = nullptr;
    ModelFocus focus;
    ModelMessageBox messageBox_;
    ModelClipboard clipboard_;
    ModelPrinter printer_;
    MemoryRegistry registry_;
    ModelProgramStarter programs_;
    ModelProcessRunner processes_;
    // The last common dialog created, for tests to script.
    ModelCommonDialog* dialog = nullptr;

private:
    std::vector<std::function<void()>> posted_;
};

} // namespace rilo
