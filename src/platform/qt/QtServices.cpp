/*
 * Implements the common dialogs, the message box and the clipboard on Qt. The open and save
 * dialogs are set up by prepareFileDialog, whose filter text nameFilters turns into Qt name
 * filters; every chooser returns nullopt when the user cancels. choosePrinter lets QPrintDialog
 * configure the QtPrinter's device, which then does the printing, and reports back only which part
 * of the document to print. The message box maps the platform's buttons and icons onto Qt's
 * standard ones and maps the pressed button back.
 */
#include "platform/qt/QtServices.h"

#include "platform/qt/Convert.h"
#include "platform/qt/FontChooser.h"
#include "platform/qt/QtPrinter.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <vector>

namespace rilo::qt {

QStringList QtCommonDialog::nameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in pairs, e.g. "Web|*.htm;*.html|All|*.*" gives "Web (*.htm *.html)" and
    // "All (*.*)"; a lone last part is dropped, and an empty filter gives no filters at all.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

void QtCommonDialog::prepareFileDialog(QFileDialog& dialog, FileDialogKind kind,
                                       const FileDialogOptions& options) {
    const bool save = kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only a file that exists; saving accepts any name.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setWindowTitle(save ? QStringLiteral("名前を付けて保存")
                               : QStringLiteral("ファイルを開く"));
    const QStringList filters = nameFilters(options.filter);
    if (!filters.isEmpty()) {
        // Qt takes the patterns from the last parentheses of each filter,
        // so a description's own "(*.*)" is only shown, and the caption is
        // the description alone.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(filters);
    }
    if (!options.startFile.isEmpty())
        dialog.selectFile(options.startFile);
}

std::optional<QString> QtCommonDialog::chooseFile(FileDialogKind kind,
                                                  const FileDialogOptions& options) {
    QFileDialog dialog(owner_);
    prepareFileDialog(dialog, kind, options);
    // An accepted dialog with no selected file counts as cancelled too.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtCommonDialog::chooseFileToOpen(const FileDialogOptions& options) {
    return chooseFile(FileDialogKind::Open, options);
}

std::optional<QString> QtCommonDialog::chooseFileToSave(const FileDialogOptions& options) {
    return chooseFile(FileDialogKind::Save, options);
}

std::optional<QString> QtCommonDialog::chooseFolder(const QString& start) {
    const QString chosen = QFileDialog::getExistingDirectory(
        owner_, QStringLiteral("フォルダの選択"), start, QFileDialog::ShowDirsOnly);
    // The dialog returns an empty string when cancelled.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<Color> QtCommonDialog::chooseColor(Color start) {
    const QColor c = QColorDialog::getColor(toQColor(start), owner_);
    // QColorDialog returns an invalid colour when cancelled.
    if (!c.isValid())
        return std::nullopt;
    return fromQColor(c);
}

std::optional<FontSpec> QtCommonDialog::chooseFont(const FontSpec& start) {
    FontChooser dialog(start, owner_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

std::optional<PrintChoice> QtCommonDialog::choosePrinter(bool selectionOffered) {
    // Without a printer of the application's, the choice is made and dropped.
    QtPrinter ownPrinter;
    QtPrinter& printer = printer_ ? *printer_ : ownPrinter;
    // A document a failed print left open is ended before its device is set up again.
    printer.finishOpenDocument();
    QPrinter& device = printer.device();
    // Printer, file and margins stay from the last print; the part to print
    // starts from the whole document each time, as a forgotten page range
    // would silently print too little.
    device.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&device, owner_);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selectionOffered);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintChoice choice;
    // Any other range, such as all pages, leaves the choice with its default range.
    switch (device.printRange()) {
    case QPrinter::Selection: choice.range = PrintRange::Selection; break;
    case QPrinter::PageRange:
        // Each range is inclusive, e.g. "2-4,7" gives {2, 4} and {7, 7}.
        for (const QPageRanges::Range& r : device.pageRanges().toRangeList())
            choice.pages.append({r.from, r.to});
        // A page range with no pages in it keeps the default range.
        if (!choice.pages.isEmpty())
            choice.range = PrintRange::Pages;
        break;
    default: break;
    }
    return choice;
}

namespace {

QMessageBox::Icon iconOf(MessageBox::Icon icon) {
    switch (icon) {
    case MessageBox::Icon::Critical: return QMessageBox::Critical;
    case MessageBox::Icon::Question: return QMessageBox::Question;
    case MessageBox::Icon::Exclamation: return QMessageBox::Warning;
    case MessageBox::Icon::Information: return QMessageBox::Information;
    case MessageBox::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct Choice {
    QMessageBox::StandardButton button;
    MessageBox::Answer answer;
};

// The order of the choices matters: a DefaultButton's value is an index into it.
std::vector<Choice> choicesOf(MessageBox::Buttons buttons) {
    using A = MessageBox::Answer;
    switch (buttons) {
    case MessageBox::Buttons::OkCancel:
        return {{QMessageBox::Ok, A::Ok}, {QMessageBox::Cancel, A::Cancel}};
    case MessageBox::Buttons::YesNoCancel:
        return {
            {QMessageBox::Yes, A::Yes}, {QMessageBox::No, A::No}, {QMessageBox::Cancel, A::Cancel}};
    case MessageBox::Buttons::YesNo: return {{QMessageBox::Yes, A::Yes}, {QMessageBox::No, A::No}};
    case MessageBox::Buttons::Ok: break;
    }
    return {{QMessageBox::Ok, A::Ok}};
}

} // namespace

MessageBox::Answer QtMessageBox::show(const QString& text, Buttons buttons, Icon icon,
                                      const QString& title, DefaultButton defaultButton) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(iconOf(icon));
    const std::vector<Choice> choices = choicesOf(buttons);
    QMessageBox::StandardButtons shown;
    for (const Choice& c : choices)
        shown |= c.button;
    box.setStandardButtons(shown);
    // An index past the last button is clamped to the last, e.g. an index of 2 with YesNo selects
    // No.
    const auto defaultIndex = std::min<size_t>(size_t(defaultButton), choices.size() - 1);
    box.setDefaultButton(choices[defaultIndex].button);
    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const Choice& c : choices)
        if (c.button == pressed)
            return c.answer;
    // A result that matches no shown button counts as Cancel, or as Ok when Ok is the only button.
    return choices.size() > 1 ? Answer::Cancel : Answer::Ok;
}

// Each clipboard call goes to the application's system clipboard.
void QtClipboard::clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString QtClipboard::text() const { return QGuiApplication::clipboard()->text(); }

} // namespace rilo::qt
