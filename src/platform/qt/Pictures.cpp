/*
 * Draws the program's pictures into pixmaps by key. Toolbar pictures are drawn on a 16 by 16 grid
 * scaled to the size asked for; the splash and about keys get a banner drawn at the size itself.
 * picture fills a transparent pixmap, turns on antialiasing and dispatches on the key; any key it
 * does not know gets the application icon. Many grid coordinates end in .5, so that 1-unit lines
 * fall on pixel centres at 16 by 16.
 */
#include "platform/qt/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace rilo::qt {

namespace {

// Toolbar pictures are drawn on a 16 x 16 grid and scaled.
void page(QPainter& p, QRectF r) {
    // A page whose upper right corner is cut 4 units in; the two lines afterwards draw the fold.
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
    p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

void drawNew(QPainter& p) {
    // A page with a plus sign over its lower right, reaching 2 units each way from (13, 9).
    page(p, {3.5, 1.5, 9, 13});
    p.setPen(QPen(QColor(230, 170, 0), 1.5));
    p.drawLine(QPointF(11, 9), QPointF(15, 9));
    p.drawLine(QPointF(13, 7), QPointF(13, 11));
}

void drawOpen(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(240, 200, 80));
    // A folder: the body, a tab above its left end, and a lighter front slanted over the body.
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    p.drawRect(QRectF(1.5, 3.5, 5, 2));
    p.setBrush(QColor(250, 220, 120));
    QPolygonF lid{{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}};
    p.drawPolygon(lid);
}

void drawSave(QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(50, 90, 170));
    // A disk: a blue square, a white shutter at the top and a grey label at the bottom.
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

void drawPalette(QPainter& p) {
    const QColor colours[4] = {{220, 60, 60}, {60, 160, 60}, {60, 90, 200}, {230, 180, 30}};
    p.setPen(QPen(QColor(60, 60, 60), 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        // Example: i = 3 gives column 1 and row 1, a square at (8.5, 8.5); with squares 6 units
        // wide on a step of 7, a 1-unit gap separates them.
        p.drawRect(QRectF(1.5 + (i % 2) * 7, 1.5 + (i / 2) * 7, 6, 6));
    }
}

void drawAllCopy(QPainter& p) {
    page(p, {1.5, 1.5, 8, 10});
    // The second page is drawn last, so it overlaps the first; the lines at y 8.5, 10.5 and 12.5
    // lie on it.
    page(p, {6.5, 4.5, 8, 10});
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (int y = 8; y <= 12; y += 2)
        p.drawLine(QPointF(8, y + 0.5), QPointF(13, y + 0.5));
}

void drawPrint(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    // Paper going in at the top, the printer's body, paper coming out below, and a green light.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(160, 160, 170));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(QColor(40, 180, 40));
    p.drawPoint(QPointF(12.5, 8.5));
}

void drawClock(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(250, 250, 235));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9));
}

void drawAppIcon(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 90, 60));
    p.drawRoundedRect(QRectF(0, 0, 16, 16), 3, 3);
    p.setPen(QColor(120, 255, 150));
    QFont f(QStringLiteral("Monospace"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    // The font size is in grid units, so the text scales with the painter like the shapes.
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("<R>"));
}

// A wide banner: a gradient, a row of tag brackets and the program's name.
void drawBanner(QPainter& p, QSize size, bool dark) {
    // The gradient runs corner to corner; dark colours are used for the splash key and light ones
    // for about.
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, dark ? QColor(0, 30, 20) : QColor(200, 235, 215));
    g.setColorAt(1, dark ? QColor(0, 90, 60) : QColor(245, 250, 240));
    p.fillRect(QRect(QPoint(0, 0), size), g);

    // Every banner position and font size is given in units of a 256-pixel-high design: at 256
    // pixels high u is 1, at 512 it is 2.
    const double u = size.height() / 256.0;
    QFont mono(QStringLiteral("Monospace"));
    // Font sizes are cut to whole pixels, so at u = 0.5 the tags are 9 pixels high.
    mono.setPixelSize(int(18 * u));
    p.setFont(mono);
    p.setPen(dark ? QColor(0, 140, 90) : QColor(120, 180, 150));
    const char* tags[] = {"<html>", "<body>", "<p>", "</p>", "<br>", "</body>"};
    for (int i = 0; i < 6; ++i)
        p.drawText(QPointF(14 * u, (40 + i * 34) * u), QString::fromLatin1(tags[i]));

    QFont title(QStringLiteral("Sans Serif"));
    title.setPixelSize(int(40 * u));
    title.setBold(true);
    p.setFont(title);
    p.setPen(dark ? QColor(120, 255, 170) : QColor(20, 90, 60));
    // The lower band, clear of the labels that lie over the upper right.
    p.drawText(QRectF(120 * u, 180 * u, 380 * u, 60 * u), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Rilo HTML"));
}

} // namespace

QPixmap picture(const QString& key, QSize size) {
    // An empty size, the default QSize among them, falls back to 16 by 16.
    if (size.isEmpty())
        size = QSize(16, 16);
    // Starting transparent means only the drawn shapes show.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("splash") || key == QLatin1String("about")) {
        // The banner is drawn before any scaling, in pixels of the size asked for.
        drawBanner(p, size, key == QLatin1String("splash"));
        return pm;
    }
    // The scale maps the 16-unit grid onto the pixmap, 2 for 32 by 32; a size that is not square
    // stretches the picture.
    p.scale(size.width() / 16.0, size.height() / 16.0);
    if (key == QLatin1String("new"))
        drawNew(p);
    else if (key == QLatin1String("open"))
        drawOpen(p);
    else if (key == QLatin1String("save"))
        drawSave(p);
    else if (key == QLatin1String("palette"))
        drawPalette(p);
    else if (key == QLatin1String("copyAll"))
        drawAllCopy(p);
    else if (key == QLatin1String("print"))
        drawPrint(p);
    else if (key == QLatin1String("clock"))
        drawClock(p);
    else
        drawAppIcon(p);
    return pm;
}

} // namespace rilo::qt
