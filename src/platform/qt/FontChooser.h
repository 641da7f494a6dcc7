#pragma once

#include "platform/Control.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace rilo::qt {

// The font dialog: the font's name, its style and its size in points, a
// fractional size such as 10.5 included. It offers no effects: strikeout and
// underline pass through unchanged from the font it was opened with.
class FontChooser : public QDialog {
public:
    FontChooser(const FontSpec& preset, QWidget* parent = nullptr);

    FontSpec chosen() const;

    QLineEdit* const nameEdit;
    QListWidget* const nameList;
    QListWidget* const styleList;
    QLineEdit* const sizeEdit;
    QListWidget* const sizeList;
    QLabel* const sample;
    QDialogButtonBox* const buttons;

private:
    void layOut();
    void connectParts();
    void applyPreset();
    void selectName(const QString& name);
    void selectSize(const QString& text);
    double size() const;
    void update();

    const FontSpec preset_;
};

} // namespace rilo::qt
