#include "platform/model/ModelTextBox.h"

#include <algorithm>

namespace rilo {

void ModelTextBox::setText(const QString& text) {
    text_ = text;
    selStart_ = 0;
    selLength_ = 0;
    undo_.clear();
    raiseChange();
}

QChar ModelTextBox::charAt(Pos pos) const {
    return pos >= 0 && pos < text_.size() ? text_.at(pos) : QChar();
}

QString ModelTextBox::textRange(Pos start, Pos count) const {
    start = std::clamp<Pos>(start, 0, text_.size());
    return text_.mid(start, std::max<Pos>(count, 0));
}

void ModelTextBox::setSelStart(Pos pos) {
    selStart_ = std::clamp<Pos>(pos, 0, text_.size());
    selLength_ = 0;
}

void ModelTextBox::setSelLength(Pos count) {
    selLength_ = std::clamp<Pos>(count, 0, text_.size() - selStart_);
}

void ModelTextBox::setSelText(const QString& text) {
    replace(selStart_, selLength_, text, true);
    raiseChange();
}

void ModelTextBox::replace(Pos start, Pos count, const QString& with, bool recordUndo) {
    if (recordUndo)
        undo_.push_back({start, text_.mid(start, count), with});
    text_.replace(start, count, with);
    selStart_ = start + with.size();
    selLength_ = 0;
}

void ModelTextBox::raiseChange() {
    if (onChange)
        onChange();
}

void ModelTextBox::type(const QString& chars) {
    for (QChar c : chars)
        typeKey(c.unicode());
}

void ModelTextBox::typeKey(int keyAscii) {
    if (onKeyPress)
        onKeyPress(keyAscii);
    if (keyAscii == 0)
        return;
    if (keyAscii == keys::Backspace) {
        if (selLength_ == 0 && selStart_ == 0)
            return;
        Pos start = selLength_ > 0 ? selStart_ : selStart_ - 1;
        Pos count = selLength_ > 0 ? selLength_ : 1;
        replace(start, count, {}, true);
    } else if (keyAscii == keys::Enter) {
        replace(selStart_, selLength_, QStringLiteral("\r\n"), true);
    } else if (keyAscii < 32 && keyAscii != keys::Tab) {
        return;
    } else {
        replace(selStart_, selLength_, QString(QChar(keyAscii)), true);
    }
    raiseChange();
}

void ModelTextBox::pressDelete() {
    if (selLength_ == 0 && selStart_ == text_.size())
        return;
    replace(selStart_, selLength_ > 0 ? selLength_ : 1, {}, true);
    raiseChange();
}

void ModelTextBox::paste(const QString& text) { setSelText(text); }

void ModelTextBox::undo() {
    if (undo_.empty())
        return;
    Edit e = undo_.back();
    undo_.pop_back();
    replace(e.start, e.inserted.size(), e.removed, false);
    raiseChange();
}

void ModelTextBox::dropFiles(const QStringList& files) {
    if (onFilesDropped)
        onFilesDropped(files);
}

} // namespace rilo
