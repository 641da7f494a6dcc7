/*
 * Sets up a main model window and a workspace that creates each document's plain and wrapping
 * boxes on that window and removes them from it when the document goes. A PaletteWindows is built
 * over a palette store, that workspace and the window. SetUp shows the window and focuses the
 * first box, and the accessors reach the current document's boxes, the palette window and the
 * entry editor.
 */
#pragma once

#include "palette/PaletteStore.h"
#include "platform/model/ModelToolkit.h"
#include "ui/PaletteEditor.h"
#include "ui/PaletteWindow.h"
#include "ui/PaletteWindows.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>
#include <memory>

namespace rilo::test {

// The palette window and the entry editor over a palette store and one
// document, whose two boxes sit in an editor window of their own, as the
// editor's do.
class PaletteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mainWindow->show();
        box(0).setFocus();
    }
    ModelTextBox& box(int i) {
        return static_cast<ModelTextBox&>(*workspace.current().boxes().both()[i]);
    }
    // The wrapping box while wrapping is on, the plain one otherwise.
    ModelTextBox& active() { return box(workspace.wrapOn() ? 1 : 0); }
    Document& document() { return workspace.current(); }
    ModelWindow& window() { return static_cast<ModelWindow&>(*mainWindow); }

    PaletteWindow* palette() { return windows.paletteWindow(); }
    ModelWindow& paletteWindow() { return static_cast<ModelWindow&>(*palette()->window); }
    PaletteEditor* editor() { return windows.entryEditor(); }
    ModelWindow& editorWindowOfEntries() { return static_cast<ModelWindow&>(*editor()->window); }

    ModelToolkit tk;
    // Declared before workspace and windows, which both use it while they are built.
    std::unique_ptr<Window> mainWindow = tk.createWindow(WindowKind::Main);
    Workspace workspace{{[this] {
                             EditingBoxes boxes(mainWindow->addTextBox(TextBoxKind::Editing),
                                                mainWindow->addTextBox(TextBoxKind::Wrapping));
                             boxes.wrapped().shareDocumentWith(boxes.plain());
                             return boxes;
                         },
                         [this](EditingBoxes& gone) {
                             for (TextBox* b : gone.both())
                                 mainWindow->removeTextBox(*b);
                         }}};
    PaletteStore store;
    // Declared last, so the store, workspace and main window it takes already exist.
    PaletteWindows windows{tk, store, workspace, *mainWindow};
};

} // namespace rilo::test
