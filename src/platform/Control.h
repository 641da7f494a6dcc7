#pragma once

#include "platform/Types.h"

#include <QString>

namespace rilo {

// What every visible control of a window offers. Geometry is in twips,
// relative to the control's container.
class Control {
public:
    virtual ~Control() = default;

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool on) = 0;

    virtual Rect geometry() const = 0;
    virtual void setGeometry(const Rect& r) = 0;

    Twips width() const { return geometry().width; }
    Twips height() const { return geometry().height; }
    void setWidth(Twips w) {
        Rect r = geometry();
        r.width = w;
        setGeometry(r);
    }
    void setHeight(Twips h) {
        Rect r = geometry();
        r.height = h;
        setGeometry(r);
    }

    virtual void setFocus() = 0;
    virtual bool hasFocus() const = 0;

    // The name a screen reader says for the control.
    virtual QString accessibleName() const = 0;
    virtual void setAccessibleName(const QString& name) = 0;
};

// Font of a control: name, size in points (fractional sizes allowed) and style.
struct FontSpec {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool strikethru = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

// The family that text is shown in unless the user chooses another, and in
// place of a family the machine does not have (settings files of older
// installations name "System"): a monospace family of every Debian desktop,
// which draws ASCII from a Latin font and leaves Japanese to the system's
// fallback font.
inline constexpr const char* DefaultFontFamily = "DejaVu Sans Mono";

} // namespace rilo
