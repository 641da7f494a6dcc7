#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace rilo::qt {

// The application's own pictures, drawn at the size asked for: the splash
// and about pictures, the toolbar buttons, the clock and the window icon.
QPixmap picture(const QString& key, QSize size);

} // namespace rilo::qt
