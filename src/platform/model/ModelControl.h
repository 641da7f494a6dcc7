/*
 * Keeps a control's common state in plain fields so that tests can drive controls without a
 * screen; the template adds this state to whichever control interface is its base. Focus lives in
 * one ModelFocus that the controls built with it share, so focusing one control takes the focus
 * from the one before.
 */
#pragma once

#include "platform/Control.h"

namespace rilo {

// Which model control has the keyboard focus; shared by the controls of one toolkit.
struct ModelFocus {
    const Control* focused = nullptr;
};

template <class Base> class ModelControl : public Base {
public:
    explicit ModelControl(ModelFocus* focus = nullptr) : focus_(focus) {}

    bool enabled() const override { return enabled_; }
    void setEnabled(bool on) override { enabled_ = on; }
    bool visible() const override { return visible_; }
    void setVisible(bool on) override { visible_ = on; }
    Rect geometry() const override { return geometry_; }
    void setGeometry(const Rect& r) override { geometry_ = r; }
    // Without a shared ModelFocus, setFocus does nothing and hasFocus stays false.
    void setFocus() override {
        if (focus_)
            focus_->focused = this;
    }
    bool hasFocus() const override { return focus_ && focus_->focused == this; }
    QString accessibleName() const override { return accessibleName_; }
    void setAccessibleName(const QString& name) override { accessibleName_ = name; }

private:
    ModelFocus* focus_;
    bool enabled_ = true;
    bool visible_ = true;
    Rect geometry_;
    QString accessibleName_;
};

} // namespace rilo
