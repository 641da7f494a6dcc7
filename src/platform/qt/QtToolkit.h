#pragma once

#include "platform/Toolkit.h"
#include "platform/qt/QtServices.h"

namespace rilo::qt {

class QtToolkit : public Toolkit {
public:
    std::unique_ptr<Window> createWindow(WindowKind kind) override;
    std::unique_ptr<CommonDialog> createCommonDialog(Window& owner) override;
    MessageBox& messageBox() override { return messageBox_; }
    Clipboard& clipboard() override { return clipboard_; }
    void post(std::function<void()> task) override;
    void quit() override;

private:
    QtMessageBox messageBox_;
    QtClipboard clipboard_;
};

} // namespace rilo::qt
