#pragma once

#include "platform/Control.h"
#include "platform/Printer.h"

#include <QString>
#include <optional>

namespace rilo {

// The part of the document that the print dialog chose.
enum class PrintRange { All, Pages, Selection };

struct PrintChoice {
    PrintRange range = PrintRange::All;
    // For Pages: the ranges chosen, never none.
    PageRanges pages;
    bool operator==(const PrintChoice&) const = default;
};

struct FileDialogOptions {
    // The file types offered: "description|pattern;pattern|description|pattern".
    QString filter;
    // The file selected as the dialog opens, in its folder; empty for none.
    QString startFile;
};

// The common dialogs. Each shows its dialog modally and returns the user's
// choice, or nothing when the user cancelled.
class CommonDialog {
public:
    virtual ~CommonDialog() = default;

    virtual std::optional<QString> chooseFileToOpen(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> chooseFileToSave(const FileDialogOptions& options) = 0;
    // A folder, the dialog opened at `start` (a folder) when it is given.
    virtual std::optional<QString> chooseFolder(const QString& start) = 0;
    virtual std::optional<Color> chooseColor(Color start) = 0;
    virtual std::optional<FontSpec> chooseFont(const FontSpec& start) = 0;
    // Sets up the printer that prints what follows. The selection is offered
    // only when there is one.
    virtual std::optional<PrintChoice> choosePrinter(bool selectionOffered) = 0;
};

class MessageBox {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Critical, Question, Exclamation, Information };
    // The button that Enter presses. A later one is the default for a
    // question whose first answer loses something.
    enum class DefaultButton { First, Second, Third };
    // A box closed by no button answers Cancel, or Ok when OK is its only button.
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~MessageBox() = default;
    virtual Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title,
                        DefaultButton defaultButton = DefaultButton::First) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

} // namespace rilo
