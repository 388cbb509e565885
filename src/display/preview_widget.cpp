#include "display/preview_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

PreviewWidget::PreviewWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Pd"));
    setAccessibleName(QStringLiteral("Preview"));
    setAccessibleDescription(QStringLiteral("The picture chosen in the list, and the slideshow"));
    // Every pixel is painted from the image, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_box.SetSize(size());
}

void PreviewWidget::Present(const QRegion& area)
{
    update(area);
}

void PreviewWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = m_box.Image();
    if (image.size() == size()) {
        for (const QRect& r : event->region())
            painter.drawImage(r, image, r);
        return;
    }
    // Between a resize and the next draw into the box the image has the old
    // size: show it stretched rather than leave garbage.
    painter.fillRect(rect(), Qt::black);
    if (!image.isNull())
        painter.drawImage(rect(), image);
}

void PreviewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_box.SetSize(size());
    emit Resized();
}

void PreviewWidget::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed(event->button(), event->position().toPoint());
}

void PreviewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    emit DoubleClicked();
}

void PreviewWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMoved(event->position().toPoint());
}
