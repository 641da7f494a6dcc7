#pragma once

#include "platform/model/ModelToolkit.h"
#include "support/EditorDriver.h"
#include "ui/EditorWindow.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace rilo::test {

// The editor window on the model toolkit, loaded and shown, with a program
// folder and a configuration folder of its own.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // (Re)creates the window; a test may set `startup` first.
    void start() {
        form.reset();
        startup.programFolder = programDir.path();
        startup.userConfigFolder = configDir.path() + QStringLiteral("/config");
        form = std::make_unique<EditorWindow>(tk, startup);
        form->load();
        form->show();
    }

    // The document the window shows.
    Document& document() { return form->documents().current(); }
    ModelTextBox& box(int i) { return static_cast<ModelTextBox&>(*document().boxes().both()[i]); }
    ModelTextBox& active() { return box((form->documents().wrapOn() ? 1 : 0)); }
    ModelWindow& window() { return ui.window(); }
    ModelCommonDialog& dialog() { return ui.dialog(); }
    ModelMessageBox& messages() { return tk.messageBox_; }
    ModelMenuItem& item(const QString& name) { return ui.item(name); }
    void choose(const QString& name) { ui.choose(name); }

    QTemporaryDir programDir;
    QTemporaryDir configDir;
    ModelToolkit tk;
    Startup startup;
    std::unique_ptr<EditorWindow> form;
    // What the user reaches of the window: menus, toolbar, status bar, tabs.
    EditorDriver ui{tk};
};

} // namespace rilo::test
