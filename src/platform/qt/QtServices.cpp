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

namespace rilo::qt {

QStringList QtCommonDialog::nameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

void QtCommonDialog::prepareFileDialog(QFileDialog& dialog, bool save) const {
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setWindowTitle(save ? QStringLiteral("名前を付けて保存")
                               : QStringLiteral("ファイルを開く"));
    const QStringList filters = nameFilters(filter);
    if (!filters.isEmpty()) {
        // Qt takes the patterns from the last parentheses of each filter,
        // so a description's own "(*.*)" is only shown, and the caption is
        // the description alone.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(filters);
    }
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
}

bool QtCommonDialog::showFile(bool save) {
    QFileDialog dialog(owner_);
    prepareFileDialog(dialog, save);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return cancelled();
    fileName = dialog.selectedFiles().first();
    return true;
}

bool QtCommonDialog::showOpen() { return showFile(false); }

bool QtCommonDialog::showSave() { return showFile(true); }

bool QtCommonDialog::showColor() {
    const QColor c = QColorDialog::getColor(toQColor(color), owner_);
    if (!c.isValid())
        return cancelled();
    color = fromQColor(c);
    return true;
}

bool QtCommonDialog::showFont() {
    FontChooser dialog(font, owner_);
    if (dialog.exec() != QDialog::Accepted)
        return cancelled();
    font = dialog.chosen();
    return true;
}

bool QtCommonDialog::showPrinter() {
    // Without a printer of the application's, the choice is made and dropped.
    QtPrinter ownPrinter;
    QtPrinter& printer = printer_ ? *printer_ : ownPrinter;
    printer.finishOpenDocument();
    QPrinter& device = printer.device();
    // Printer, file and margins stay from the last print; the part to print
    // starts from the whole document each time, as a forgotten page range
    // would silently print too little.
    device.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&device, owner_);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, printSelectionOffered);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return cancelled();
    printPages.clear();
    switch (device.printRange()) {
    case QPrinter::Selection: printRange = PrintRange::Selection; break;
    case QPrinter::PageRange:
        printRange = PrintRange::Pages;
        for (const QPageRanges::Range& r : device.pageRanges().toRangeList())
            printPages.append({r.from, r.to});
        break;
    default: printRange = PrintRange::All; break;
    }
    if (printRange == PrintRange::Pages && printPages.isEmpty())
        printRange = PrintRange::All;
    return true;
}

int QtMessageBox::show(const QString& text, int style, const QString& title) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (style & 0x70) {
    case mb::Critical: box.setIcon(QMessageBox::Critical); break;
    case mb::Question: box.setIcon(QMessageBox::Question); break;
    case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    switch (style & 0x7) {
    case mb::OkCancel:
        choices = {{QMessageBox::Ok, mb::Ok}, {QMessageBox::Cancel, mb::Cancel}};
        break;
    case mb::YesNoCancel:
        choices = {{QMessageBox::Yes, mb::Yes},
                   {QMessageBox::No, mb::No},
                   {QMessageBox::Cancel, mb::Cancel}};
        break;
    case mb::YesNo: choices = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}}; break;
    default: choices = {{QMessageBox::Ok, mb::Ok}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    const int defaultIndex = std::min<int>((style >> 8) & 0x3, int(choices.size()) - 1);
    box.setDefaultButton(choices[defaultIndex].button);
    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const Choice& c : choices)
        if (c.button == pressed)
            return c.answer;
    return choices.size() > 1 ? mb::Cancel : mb::Ok;
}

void QtClipboard::clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString QtClipboard::text() const { return QGuiApplication::clipboard()->text(); }

} // namespace rilo::qt
