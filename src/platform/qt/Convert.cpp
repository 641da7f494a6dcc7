#include "platform/qt/Convert.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <cmath>

namespace rilo::qt {

namespace {
double dpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}
} // namespace

int toPx(Twips t) { return int(std::lround(t * dpi() / 1440.0)); }

Twips toTwips(int px) { return Twips(std::lround(px * 1440.0 / dpi())); }

QRect toPx(const Rect& r) { return {toPx(r.left), toPx(r.top), toPx(r.width), toPx(r.height)}; }

QFont toQFont(const FontSpec& f) {
    QFont q(f.name);
    if (f.size > 0)
        q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setStrikeOut(f.strikethru);
    q.setUnderline(f.underline);
    return q;
}

// A name the machine has as a family, or as an alias that its font
// configuration resolves (a Windows family mapped to a Japanese font,
// "Monospace"), is shown as Qt resolves it. Any other name would get only
// the general fallback, chosen by Qt script by script, which draws ASCII from
// whatever font it finds first, a Japanese one included.
QString shownFamily(const QString& name) {
    if (!name.isEmpty()) {
        if (QFontDatabase::hasFamily(name))
            return name;
        const QString unknown =
            QFontInfo(QFont(QStringLiteral("rilo-html-no-such-family"))).family();
        if (QFontInfo(QFont(name)).family() != unknown)
            return name;
    }
    const QString standard = QString::fromLatin1(DefaultFontFamily);
    if (QFontDatabase::hasFamily(standard))
        return standard;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont toTextFont(const FontSpec& f) {
    QFont q = toQFont(f);
    q.setFamily(shownFamily(f.name));
    return q;
}

FontSpec fromQFont(const QFont& q) {
    return {q.family(), q.pointSizeF(), q.bold(), q.italic(), q.strikeOut(), q.underline()};
}

QColor toQColor(Color c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

Color fromQColor(const QColor& c) {
    return Color(c.red()) | (Color(c.green()) << 8) | (Color(c.blue()) << 16);
}

int keyAsciiOf(const QKeyEvent* e) {
    const auto mods = e->modifiers();
    const int key = e->key();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    const QString text = e->text();
    if (text.isEmpty())
        return 0;
    const char16_t c = text.at(0).unicode();
    return c >= 32 && c != 127 ? int(c) : 0;
}

} // namespace rilo::qt
