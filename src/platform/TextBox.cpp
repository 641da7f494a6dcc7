#include "platform/TextBox.h"

#include "platform/Utf8.h"

#include <algorithm>

namespace rilo {

// The forms below work through the UTF-16 interface, copying the text; a
// box that holds its text in another form does better in its own terms.

Pos TextBox::indexOf(const QString& what, Pos from) const {
    from = std::max<Pos>(from, 0);
    const QString all = text();
    if (what.isEmpty())
        return from < all.size() ? from : -1;
    return from >= all.size() ? -1 : all.indexOf(what, from);
}

void TextBox::select(Pos start, Pos count) {
    setSelStart(start);
    setSelLength(count);
}

QByteArrayView TextBox::utf8() const {
    utf8Copy_ = text().toUtf8();
    return utf8Copy_;
}

void TextBox::setUtf8(QByteArrayView text) { setText(utf8::decode(text)); }

void TextBox::replaceUtf8(qint64 from, qint64 to, QByteArrayView with) {
    const QByteArrayView all = utf8();
    const Pos start = utf8::utf16Length(all.first(from));
    const Pos count = utf8::utf16Length(all.sliced(from, to - from));
    const QString replacement = utf8::decode(with);
    setSelStart(start);
    setSelLength(count);
    setSelText(replacement);
}

} // namespace rilo
