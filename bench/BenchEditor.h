#pragma once

// The editor window on the real toolkit, for benchmarks that drive it.

#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"
#include "search/Search.h"
#include "ui/EditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

namespace bench {

// EditorWindow on the Qt toolkit, shown, with a settings folder of its own.
struct BenchEditor {
    QTemporaryDir home;
    rilo::qt::QtToolkit tk;
    rilo::EditorWindow form{tk, rilo::Startup{{}, home.path(), home.path(), {}, {}}};
    // The search commands on the window's documents, as its dialogs run them.
    rilo::Search search{form.documents()};

    // The boxes as the settings leave them at start: the unwrapped one shown,
    // the wrapped one hidden. Both show one document, and a wrapped box that
    // is shown lays out every line of a large edit through the other.
    BenchEditor() {
        form.load();
        form.show();
    }
    rilo::TextBox& box() { return form.documents().current().box(); }
    // The QScintilla widget of editing box 0 (unwrapped) or 1 (wrapped).
    rilo::qt::ScintillaBox* boxWidget(int index) {
        return static_cast<rilo::qt::QtEditBox*>(form.documents().current().boxes().both()[index])
            ->w;
    }

    // A menu command of the window by its name (wrapItem, findItem…), as
    // the user chooses it.
    QAction& action(const char* name) {
        auto* a = boxWidget(0)->window()->findChild<QAction*>(QString::fromLatin1(name));
        if (!a)
            qFatal("no menu command %s", name);
        return *a;
    }
    void choose(const char* name) { action(name).trigger(); }
    // A mode's menu command chosen when its check mark is not as wanted.
    void setMode(const char* name, bool on) {
        if (action(name).isChecked() != on)
            action(name).trigger();
    }
    // A box of a visible window by the name a screen reader gives it.
    static QLineEdit* lineEdit(const QString& window, const QString& accessibleName) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == window)
                for (auto* edit : top->findChildren<QLineEdit*>())
                    if (edit->isVisible() && edit->accessibleName() == accessibleName)
                        return edit;
        return nullptr;
    }
    static void closeWindow(const QString& title) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == title)
                top->close();
    }
};

// The last key typed, as tag completion hears of it, without typing one.
inline void setLastKey(rilo::EditorWindow& form, int key) {
    emit form.documents().current().keyTyped(key);
}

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
