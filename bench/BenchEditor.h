#pragma once

// The editor window on the real toolkit, for benchmarks that drive it.

#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"
#include "ui/EditorWindow.h"

#include <QTemporaryDir>
#include <memory>

namespace bench {

// EditorWindow on the Qt toolkit, shown, with a settings folder of its own.
struct BenchEditor {
    QTemporaryDir home;
    rilo::qt::QtToolkit tk;
    rilo::EditorWindow form{tk, rilo::Startup{{}, home.path(), home.path(), {}, {}}};

    // The boxes as the settings leave them at start: the unwrapped one shown,
    // the wrapped one hidden. Both show one document, and a wrapped box that
    // is shown lays out every line of a large edit through the other.
    BenchEditor() {
        form.showModes();
        form.show();
    }
    rilo::TextBox& box() { return form.document().box(); }
    // The QScintilla widget of editing box 0 (unwrapped) or 1 (wrapped).
    rilo::qt::ScintillaBox* boxWidget(int index) {
        return static_cast<rilo::qt::QtEditBox*>(form.document().boxes().both()[index])->w;
    }
};

// The last key typed, as tag completion hears of it, without typing one.
inline void setLastKey(rilo::EditorWindow& form, int key) { emit form.document().keyTyped(key); }

inline std::unique_ptr<BenchEditor>& sharedEditorSlot() {
    static std::unique_ptr<BenchEditor> editor;
    return editor;
}

// One window that a program's benchmarks share, made at first use.
inline BenchEditor& sharedEditor() {
    std::unique_ptr<BenchEditor>& editor = sharedEditorSlot();
    if (!editor)
        editor = std::make_unique<BenchEditor>();
    return *editor;
}

// Closes the shared window; main calls it while the application still exists.
inline void closeSharedEditor() { sharedEditorSlot().reset(); }

} // namespace bench
