#pragma once

#include "platform/Control.h"
#include "platform/Printer.h"

#include <QString>
#include <stdexcept>

namespace rilo {

// The part of the document that the print dialog chose.
enum class PrintRange { All, Pages, Selection };

// Raised by a common dialog closed with Cancel while cancelError is set.
class CancelError : public std::runtime_error {
public:
    CancelError() : std::runtime_error("cancelled") {}
};

// The common dialog: one instance serves all the commands of a window, and
// its property values stay set from one command to the next.
//
// Each show...() shows its dialog modally and returns true when the user
// confirmed. On Cancel it throws CancelError when cancelError is set, and
// returns false otherwise.
class CommonDialog {
public:
    virtual ~CommonDialog() = default;

    QString filter; // "description|pattern;pattern|description|pattern"
    bool cancelError = false;
    QString fileName;
    int flags = 0;
    Color color = 0;
    FontSpec font;
    // The print dialog offers the selection only when this is set; it leaves
    // its choice in printRange, and for Pages the ranges in printPages.
    bool printSelectionOffered = false;
    PrintRange printRange = PrintRange::All;
    PageRanges printPages;

    virtual bool showOpen() = 0;
    virtual bool showSave() = 0;
    virtual bool showColor() = 0;
    virtual bool showFont() = 0;
    virtual bool showPrinter() = 0;

protected:
    // What a cancelled dialog does, by cancelError.
    bool cancelled() {
        if (cancelError)
            throw CancelError();
        return false;
    }
};

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // style is the sum of a button set and an icon (mb::YesNoCancel +
    // mb::Exclamation); the answer is one of mb::Ok, mb::Cancel, mb::Yes, mb::No.
    virtual int show(const QString& text, int style, const QString& title) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

} // namespace rilo
