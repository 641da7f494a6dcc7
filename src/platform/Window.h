#pragma once

#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/TextBox.h"

#include <functional>

namespace rilo {

enum class WindowKind {
    Main,   // sizable, minimise and maximise boxes, task-bar entry
    Splash, // no title bar, fixed border, no task-bar entry
    Tool,   // small caption bar with close box, fixed size, no task-bar entry
    Dialog, // fixed dialog frame with close box, no task-bar entry
};

enum class TextBoxKind {
    Editing,    // the multi-line editing box of a document
    Wrapping,   // the same, wrapped at the right edge, vertical scroll bar only
    SingleLine, // a one-line input box
};

// A top-level window. Geometry is in twips: geometry() is the outer frame on
// the screen, scaleWidth()/scaleHeight() the client area that holds the
// controls (below the menu bar).
class Window {
public:
    virtual ~Window() = default;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString& text) = 0;

    virtual Rect geometry() const = 0;
    virtual void setGeometry(const Rect& r) = 0;
    // Places the client area at left, top on the screen with the given size.
    virtual void setClientGeometry(const Rect& r) = 0;
    virtual Twips scaleWidth() const = 0;
    virtual Twips scaleHeight() const = 0;
    virtual void centerOnScreen() = 0;
    // Moves the outer frame's top left corner there, keeping the size.
    virtual void moveTo(Twips left, Twips top) = 0;
    // The part of the screen under the window's middle that windows may
    // take (the screen less its panels), or of the main screen when the
    // window's middle is on none.
    virtual Rect workArea() const = 0;
    virtual void setBackColor(Color c) = 0;
    virtual bool isMinimized() const = 0;

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // Brings the window to the front and gives it the keyboard focus.
    virtual void activate() = 0;
    virtual bool isActive() const = 0;
    // Runs onUnload; unless it cancels, hides the window and raises onClosed.
    // Returns whether the window closed.
    virtual bool close() = 0;

    // Controls. The window owns them; container places a control inside a frame.
    virtual TextBox& addTextBox(TextBoxKind kind, Frame* container = nullptr) = 0;
    virtual Label& addLabel(Frame* container = nullptr) = 0;
    virtual Button& addButton(Frame* container = nullptr) = 0;
    virtual CheckBox& addCheckBox(Frame* container = nullptr) = 0;
    virtual ListBox& addListBox(Frame* container = nullptr) = 0;
    virtual Frame& addFrame(Frame* container = nullptr) = 0;
    virtual Picture& addPicture(Frame* container = nullptr) = 0;
    virtual Timer& addTimer() = 0;
    virtual MenuBar& menuBar() = 0;
    // A tab bar, on the client area like the other controls.
    virtual TabBar& addTabBar() = 0;
    // Takes a box made by addTextBox off the window and destroys it; the
    // reference is void after. The box raises no event while it goes.
    virtual void removeTextBox(TextBox& box) = 0;
    // Docked at the top and at the bottom of the client area, over its full
    // width. The status bar is as high as its font needs; the window raises
    // onResize when that height changes.
    virtual Toolbar& addToolbar(Twips height) = 0;
    virtual StatusBar& addStatusBar() = 0;

    // Events.
    // After every change of the client size, and when first shown.
    std::function<void()> onResize;
    // Before the window closes, whatever closes it; set cancel to non-zero to keep it open.
    std::function<void(int& cancel)> onUnload;
    // After the window has closed.
    std::function<void()> onClosed;
    // Each time the window becomes the active window again, after another
    // window or program was.
    std::function<void()> onActivate;
    // Every typed character, before any control sees it (key preview). Set
    // the code to 0 to keep it from the control.
    std::function<void(int& keyAscii)> onKeyPress;
};

} // namespace rilo
