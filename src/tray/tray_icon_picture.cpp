/*
 * Gives the tray icon: the theme's application icon when the theme has one, else a landscape
 * painted at six sizes and gathered into one icon so the tray can pick the size it shows.
 */
#include "tray/tray_icon_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon TrayIconPicture()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("io.github.backdropcycle.Backdropcycle"));
    if (!themed.isNull())
        return themed;
    QIcon drawn;
    for (int size : { 16, 22, 24, 32, 48, 64 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Every measure scales with m, a sixteenth of the size: at 32 pixels m is 2, so the frame
        // starts at (2, 4), is 30 wide and 28 high, and its pen is 2 wide.
        const qreal m = size / 16.0;
        const QRectF frame(m, 2 * m, size - 2 * m, size - 4 * m);
        p.setPen(QPen(QColor(60, 60, 70), m));
        p.setBrush(QColor(120, 180, 235));
        p.drawRect(frame);
        // The hill starts and ends at the frame's bottom corners, with a peak, a dip and a rise
        // between them, and is closed so it can be filled over the sky.
        QPainterPath hill;
        hill.moveTo(frame.bottomLeft());
        hill.lineTo(frame.left() + frame.width() * 0.4, frame.top() + frame.height() * 0.45);
        hill.lineTo(frame.left() + frame.width() * 0.7, frame.top() + frame.height() * 0.7);
        hill.lineTo(frame.right(), frame.top() + frame.height() * 0.5);
        hill.lineTo(frame.bottomRight());
        hill.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 150, 70));
        p.drawPath(hill);
        p.setBrush(QColor(250, 210, 60));
        p.drawEllipse(QPointF(frame.left() + frame.width() * 0.75, frame.top() + frame.height() * 0.3),
            1.5 * m, 1.5 * m);
        // Painting ends before the pixmap is handed to the icon.
        p.end();
        drawn.addPixmap(pixmap);
    }
    return drawn;
}
