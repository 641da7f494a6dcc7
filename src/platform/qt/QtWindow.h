#pragma once

#include "platform/Window.h"

#include <QMainWindow>
#include <memory>
#include <optional>
#include <vector>

namespace rilo::qt {

class QtButton;

class FormWidget : public QMainWindow {
public:
    using QMainWindow::QMainWindow;
    std::function<bool()> closing; // false keeps the window open
    std::function<void()> closed;
    std::function<void()> stateChanged;
    std::function<void()> activated;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
};

// The client area: every control lies on it; a toolbar and a status bar dock
// at its top and bottom edges.
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> resized;
    // A child's size hint changed, as a status bar's does with its font.
    std::function<void()> childHintChanged;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
};

class QtWindow : public Window {
public:
    explicit QtWindow(WindowKind kind);
    ~QtWindow() override;

    QString caption() const override;
    void setCaption(const QString& text) override;
    Rect geometry() const override;
    void setGeometry(const Rect& r) override;
    void setClientGeometry(const Rect& r) override;
    Twips scaleWidth() const override;
    Twips scaleHeight() const override;
    void centerOnScreen() override;
    void moveTo(Twips left, Twips top) override;
    Rect workArea() const override;
    void setBackColor(Color c) override;
    bool isMinimized() const override;

    void show() override;
    void hide() override;
    bool isVisible() const override;
    void activate() override;
    bool isActive() const override;
    bool close() override;

    TextBox& addTextBox(TextBoxKind kind, Frame* container) override;
    Label& addLabel(Frame* container) override;
    Button& addButton(Frame* container) override;
    CheckBox& addCheckBox(Frame* container) override;
    ListBox& addListBox(Frame* container) override;
    Frame& addFrame(Frame* container) override;
    Picture& addPicture(Frame* container) override;
    Timer& addTimer() override;
    MenuBar& menuBar() override;
    TabBar& addTabBar() override;
    void removeTextBox(TextBox& box) override;
    Toolbar& addToolbar(Twips height) override;
    StatusBar& addStatusBar() override;

    FormWidget* widget() const { return form_; }

    // A key typed into this window: the key preview, then Enter and Esc for
    // the default and cancel buttons. True when the key is used up.
    bool previewKey(QObject* target, QKeyEvent* e);

private:
    QWidget* parentFor(Frame* container) const;
    template <class T> T& keep(std::unique_ptr<T> p) {
        T& ref = *p;
        owned_.push_back(std::move(p));
        return ref;
    }
    void dock();
    int statusBarHeightPx() const;
    void followStatusBarHeight();
    void applyOuterGeometry(const Rect& r);
    void settleOuterGeometry();

    const WindowKind kind_;
    std::optional<Rect> pendingOuter_;
    FormWidget* form_;
    ClientArea* client_;
    QObject* keyFilter_ = nullptr;
    QWidget* toolbar_ = nullptr;
    Twips toolbarHeight_ = 0;
    QWidget* statusBar_ = nullptr;
    std::unique_ptr<MenuBar> menuBar_;
    std::vector<std::shared_ptr<void>> owned_;
    std::vector<QtButton*> buttons_;
};

} // namespace rilo::qt
