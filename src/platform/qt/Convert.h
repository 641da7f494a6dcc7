#pragma once

#include "platform/Control.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QKeyEvent;

namespace rilo::qt {

// Twips to pixels and back, by the screen's logical DPI.
int toPx(Twips t);
Twips toTwips(int px);
QRect toPx(const Rect& r);

QFont toQFont(const FontSpec& f);
// The font the document's text is shown in: the family given, or the
// default one where the machine lacks it (see shownFamily).
QString shownFamily(const QString& name);
QFont toTextFont(const FontSpec& f);
FontSpec fromQFont(const QFont& f);
QColor toQColor(Color c);
Color fromQColor(const QColor& c);

// The character code that a typed key produces: Ctrl+letter gives 1 to 26,
// Enter 13, Backspace 8, Tab 9, Esc 27, a printable key its character; keys
// that produce no character (arrows, Delete, function keys) give 0.
int keyAsciiOf(const QKeyEvent* e);

} // namespace rilo::qt
