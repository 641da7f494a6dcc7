#pragma once

#include "platform/Window.h"
#include "platform/model/ModelControls.h"
#include "platform/model/ModelMenu.h"
#include "platform/model/ModelTextBox.h"

#include <memory>
#include <vector>

namespace rilo {

class ModelToolkit;

// A window in memory. Tests resize it, type into it and close it as a user would.
class ModelWindow : public Window {
public:
    ModelWindow(ModelToolkit& toolkit, WindowKind kind);
    ~ModelWindow() override;

    const WindowKind kind;

    QString caption() const override { return caption_; }
    void setCaption(const QString& text) override { caption_ = text; }
    Rect geometry() const override { return geometry_; }
    void setGeometry(const Rect& r) override;
    void setClientGeometry(const Rect& r) override;
    Twips scaleWidth() const override { return minimized_ ? 0 : clientWidth_; }
    Twips scaleHeight() const override { return minimized_ ? 0 : clientHeight_; }
    void centerOnScreen() override { centered = true; }
    void moveTo(Twips left, Twips top) override;
    Rect workArea() const override;
    void setBackColor(Color c) override { backColor = c; }
    bool isMinimized() const override { return minimized_; }

    void show() override;
    void hide() override { visible_ = false; }
    bool isVisible() const override { return visible_; }
    void activate() override;
    bool isActive() const override;
    bool close() override;

    TextBox& addTextBox(TextBoxKind kind, Frame* container) override;
    Label& addLabel(Frame*) override { return add<ModelLabel>(); }
    Button& addButton(Frame*) override { return add<ModelButton>(); }
    CheckBox& addCheckBox(Frame*) override { return add<ModelCheckBox>(); }
    ListBox& addListBox(Frame*) override { return add<ModelListBox>(); }
    Frame& addFrame(Frame*) override { return add<ModelFrame>(); }
    Picture& addPicture(Frame*) override { return add<ModelPicture>(); }
    Timer& addTimer() override;
    MenuBar& menuBar() override { return menuBar_; }
    TabBar& addTabBar() override { return add<ModelTabBar>(); }
    void removeTextBox(TextBox& box) override;
    // The window's tab bar, once added; null before.
    ModelTabBar* tabBar() const;
    // The window's controls of one kind, in the order they were added: what
    // a test finds in a dialog as the user finds it there.
    template <class T> std::vector<T*> controlsOf() const {
        std::vector<T*> found;
        for (const auto& c : controls_)
            if (auto* each = dynamic_cast<T*>(c.get()))
                found.push_back(each);
        return found;
    }
    Toolbar& addToolbar(Twips height) override;
    StatusBar& addStatusBar() override;

    // What the user does.
    void resizeClient(Twips width, Twips height);
    void minimize();
    void restore();
    // A key typed while the window is active: the key preview first, then the
    // focused text box, if any.
    void typeKey(int keyAscii);

    ModelMenuBar menuBar_;
    std::vector<std::unique_ptr<ModelToolbar>> toolbars;
    std::vector<std::unique_ptr<ModelStatusBar>> statusBars;
    std::vector<std::unique_ptr<ModelTimer>> timers;
    Color backColor = 0;
    bool centered = false;
    int showCount = 0;

private:
    template <class T> T& add() {
        controls_.push_back(std::make_unique<T>(focus()));
        return static_cast<T&>(*controls_.back());
    }
    ModelFocus* focus();
    void raiseResize();

    ModelToolkit& toolkit_;
    QString caption_;
    Rect geometry_;
    Twips clientWidth_ = 0;
    Twips clientHeight_ = 0;
    bool minimized_ = false;
    bool visible_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
};

} // namespace rilo
