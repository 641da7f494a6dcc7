#pragma once

#include "platform/Services.h"

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

namespace rilo::qt {

class QtPrinter;

// The common dialogs on QFileDialog, QColorDialog, the FontChooser and
// QPrintDialog. The print dialog sets up printer, which prints what follows.
class QtCommonDialog : public CommonDialog {
public:
    explicit QtCommonDialog(QWidget* owner, QtPrinter* printer = nullptr)
        : owner_(owner), printer_(printer) {}

    bool showOpen() override;
    bool showSave() override;
    bool showColor() override;
    bool showFont() override;
    bool showPrinter() override;

    // "description|pattern;pattern|..." as Qt's name filters: the
    // description, then the patterns in parentheses, which Qt reads as the
    // filter's patterns and leaves out of the caption it shows.
    static QStringList nameFilters(const QString& filter);
    // Sets up the open (or save) dialog as showOpen (showSave) shows it.
    void prepareFileDialog(QFileDialog& dialog, bool save) const;

private:
    bool showFile(bool save);
    QPointer<QWidget> owner_;
    QtPrinter* printer_;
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
