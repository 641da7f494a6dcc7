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

    std::optional<QString> chooseFileToOpen(const FileDialogOptions& options) override;
    std::optional<QString> chooseFileToSave(const FileDialogOptions& options) override;
    std::optional<QString> chooseFolder(const QString& start) override;
    std::optional<Color> chooseColor(Color start) override;
    std::optional<FontSpec> chooseFont(const FontSpec& start) override;
    std::optional<PrintChoice> choosePrinter(bool selectionOffered) override;

    // "description|pattern;pattern|..." as Qt's name filters: the
    // description, then the patterns in parentheses, which Qt reads as the
    // filter's patterns and leaves out of the caption it shows.
    static QStringList nameFilters(const QString& filter);
    enum class FileDialogKind { Open, Save };
    // Sets up the open or save dialog as it is shown.
    static void prepareFileDialog(QFileDialog& dialog, FileDialogKind kind,
                                  const FileDialogOptions& options);

private:
    std::optional<QString> chooseFile(FileDialogKind kind, const FileDialogOptions& options);
    QPointer<QWidget> owner_;
    QtPrinter* printer_;
};

class QtMessageBox : public MessageBox {
public:
    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title,
                DefaultButton defaultButton = DefaultButton::First) override;
};

class QtClipboard : public Clipboard {
public:
    void clear() override;
    void setText(const QString& text) override;
    QString text() const override;
};

} // namespace rilo::qt
