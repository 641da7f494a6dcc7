#pragma once

#include "platform/Control.h"
#include "platform/qt/Convert.h"

#include <QWidget>

namespace rilo::qt {

// Control on a Qt widget. Geometry is kept in twips as set and applied in
// pixels; Enabled and Visible are the control's own flags, whatever its
// window's state. The widget belongs to its parent widget.
template <class Base, class W> class QtControl : public Base {
public:
    explicit QtControl(W* widget) : w(widget) {}

    bool enabled() const override { return !w->testAttribute(Qt::WA_Disabled); }
    void setEnabled(bool on) override { w->setEnabled(on); }
    bool visible() const override { return !w->isHidden(); }
    void setVisible(bool on) override { w->setVisible(on); }
    Rect geometry() const override { return geometry_; }
    void setGeometry(const Rect& r) override {
        geometry_ = r;
        w->setGeometry(toPx(r));
    }
    void setFocus() override { w->setFocus(Qt::OtherFocusReason); }
    bool hasFocus() const override { return w->hasFocus(); }
    QString accessibleName() const override { return w->accessibleName(); }
    void setAccessibleName(const QString& name) override { w->setAccessibleName(name); }

    W* const w;

private:
    Rect geometry_;
};

} // namespace rilo::qt
