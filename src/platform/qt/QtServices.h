#pragma once

#include "platform/Services.h"

#include <QPointer>
#include <QWidget>

namespace rilo::qt {

// The common dialogs on QFileDialog, QColorDialog, QFontDialog and QPrintDialog.
class QtCommonDialog : public CommonDialog {
public:
    explicit QtCommonDialog(QWidget* owner) : owner_(owner) {}

    bool showOpen() override;
    bool showSave() override;
    bool showColor() override;
    bool showFont() override;
    bool showPrinter() override;

    // "description|pattern;pattern|..." as Qt's name filters.
    static QStringList nameFilters(const QString& filter);

private:
    bool showFile(bool save);
    QPointer<QWidget> owner_;
};

class QtMessageBox : public MessageBox {
public:
    int show(const QString& text, int style, const QString& title) override;
};

class QtClipboard : public Clipboard {
public:
    void clear() override;
    void setText(const QString& text) override;
    QString text() const override;
};

} // namespace rilo::qt
