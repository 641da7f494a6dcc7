#include "platform/qt/QtEditBox.h"

#include <algorithm>

namespace rilo::qt {

QtEditBox::QtEditBox(QWidget* parent, bool wrap)
    : QtControl(new ScintillaBox(parent)), wrap_(wrap) {
    if (wrap) {
        // Wrapping measures every line; HTML repeats the same tags and words,
        // whose widths a large cache keeps.
        w->send(QsciScintillaBase::SCI_SETPOSITIONCACHE, 1 << 16);
        w->setWrapMode(QsciScintilla::WrapWord);
        w->send(QsciScintillaBase::SCI_SETHSCROLLBAR, 0);
    } else {
        w->setWrapMode(QsciScintilla::WrapNone);
        w->send(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
        w->send(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    }
    w->keyPress = [this](int& key) {
        if (onKeyPress)
            onKeyPress(key);
    };
    w->change = [this] {
        if (onChange)
            onChange();
    };
    w->filesDropped = [this](const QStringList& files) {
        if (onFilesDropped)
            onFilesDropped(files);
    };
    w->show();
}

QString QtEditBox::text() const {
    const long n = w->send(QsciScintillaBase::SCI_GETLENGTH);
    const char* p =
        reinterpret_cast<const char*>(w->send(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(p, n);
}

void QtEditBox::setText(const QString& text) {
    using B = QsciScintillaBase;
    w->programEdit([&] {
        // With wrapping on, Scintilla lays out every line of an insertion at
        // once; switched on afterwards, it wraps what is shown and the rest
        // in the background.
        if (wrap_)
            w->send(B::SCI_SETWRAPMODE, B::SC_WRAP_NONE);
        w->send(B::SCI_SETUNDOCOLLECTION, 0);
        w->send(B::SCI_CLEARALL);
        appendInPieces(text);
        if (wrap_)
            w->send(B::SCI_SETWRAPMODE, B::SC_WRAP_WORD);
        w->send(B::SCI_SETUNDOCOLLECTION, 1);
        w->send(B::SCI_EMPTYUNDOBUFFER);
        w->select(0, 0);
        if (!wrap_)
            w->send(B::SCI_SETSCROLLWIDTH, 1);
    });
}

namespace {
// The number of bytes the text takes as UTF-8.
long utf8Length(QStringView text) {
    long bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3;
    }
    return bytes;
}
} // namespace

// Converted a piece at a time, a large text never exists twice over as UTF-8.
void QtEditBox::appendInPieces(QStringView text) {
    // Room for all of it at once, and some to spare: grown piece by piece,
    // the buffer would be copied over and over, and without spare room the
    // first typed key would copy it once more.
    const long bytes = utf8Length(text);
    w->send(QsciScintillaBase::SCI_ALLOCATE, bytes + std::max(1L << 20, bytes / 16));
    constexpr qsizetype Piece = 1 << 20;
    while (!text.isEmpty()) {
        qsizetype n = std::min(Piece, text.size());
        if (n < text.size() && text.at(n - 1).isHighSurrogate())
            ++n;
        const QByteArray bytes = text.first(n).toUtf8();
        w->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, bytes.size(), bytes.constData());
        text = text.sliced(n);
    }
}

Pos QtEditBox::length() const { return w->length16(); }

QChar QtEditBox::charAt(Pos pos) const {
    if (pos < 0 || pos >= length())
        return {};
    const long b = w->toByte(pos);
    const long e = w->send(QsciScintillaBase::SCI_POSITIONAFTER, b);
    const QString s = w->bytesToString(b, std::max(e, b + 1));
    return s.isEmpty() ? QChar() : s.at(0);
}

QString QtEditBox::textRange(Pos start, Pos count) const {
    const Pos n = length();
    start = std::clamp<Pos>(start, 0, n);
    const Pos end = std::clamp<Pos>(start + std::max<Pos>(count, 0), start, n);
    return w->bytesToString(w->toByte(start), w->toByte(end));
}

Pos QtEditBox::selStart() const {
    return w->toUtf16(w->send(QsciScintillaBase::SCI_GETSELECTIONSTART));
}

void QtEditBox::setSelStart(Pos pos) {
    const long b = w->toByte(pos);
    w->select(b, b);
}

Pos QtEditBox::selLength() const {
    return w->toUtf16(w->send(QsciScintillaBase::SCI_GETSELECTIONEND)) - selStart();
}

void QtEditBox::setSelLength(Pos count) {
    const Pos start = selStart();
    w->select(w->toByte(start), w->toByte(start + std::max<Pos>(count, 0)));
}

QString QtEditBox::selText() const {
    return w->bytesToString(w->send(QsciScintillaBase::SCI_GETSELECTIONSTART),
                            w->send(QsciScintillaBase::SCI_GETSELECTIONEND));
}

void QtEditBox::setSelText(const QString& text) {
    using B = QsciScintillaBase;
    const QByteArray bytes = text.toUtf8();
    w->programEdit([&] {
        w->send(B::SCI_BEGINUNDOACTION);
        w->send(B::SCI_TARGETFROMSELECTION);
        w->SendScintilla(B::SCI_REPLACETARGET, bytes.size(), bytes.constData());
        const long end = w->send(B::SCI_GETTARGETEND);
        w->select(end, end);
        w->send(B::SCI_ENDUNDOACTION);
    });
}

void QtEditBox::setFont(const FontSpec& font) {
    font_ = font;
    applyStyle();
}

void QtEditBox::setForeColor(Color c) {
    fore_ = c;
    applyStyle();
}

void QtEditBox::setBackColor(Color c) {
    back_ = c;
    applyStyle();
}

void QtEditBox::applyStyle() {
    using B = QsciScintillaBase;
    // QScintilla restores its own colours when the box is enabled again.
    w->setColor(toQColor(fore_));
    w->setPaper(toQColor(back_));
    w->setFont(toQFont(font_));
    w->send(B::SCI_STYLESETFORE, B::STYLE_DEFAULT, long(fore_));
    w->send(B::SCI_STYLESETBACK, B::STYLE_DEFAULT, long(back_));
    w->send(B::SCI_STYLECLEARALL);
    w->send(B::SCI_SETCARETFORE, long(fore_));
}

} // namespace rilo::qt
