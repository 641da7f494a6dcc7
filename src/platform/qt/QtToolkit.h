/*
 * Gathers the Qt services behind the Toolkit interface: each is a member created with the toolkit,
 * except the registry, which registry() builds on its first call.
 */
#pragma once

#include "platform/Toolkit.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtProcesses.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/QtSystem.h"

namespace rilo::qt {

class QtToolkit : public Toolkit {
public:
    std::unique_ptr<Window> createWindow(WindowKind kind) override;
    std::unique_ptr<CommonDialog> createCommonDialog(Window& owner) override;
    MessageBox& messageBox() override { return messageBox_; }
    Clipboard& clipboard() override { return clipboard_; }
    Printer& printer() override { return printer_; }
    Registry& registry() override;
    ProgramStarter& programs() override { return programs_; }
    ProcessRunner& processes() override { return processes_; }
    void post(std::function<void()> task) override;
    void quit() override;

private:
    QtMessageBox messageBox_;
    QtClipboard clipboard_;
    // The one printer: dialogs from createCommonDialog point at it, so the toolkit must outlive
    // them, and the print dialog's settings stay for the next print.
    QtPrinter printer_;
    std::unique_ptr<Registry> registry_;
    QtProgramStarter programs_;
    QtProcessRunner processes_;
};

} // namespace rilo::qt
