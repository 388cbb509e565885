// The visible preview Pd: a widget that owns the preview's picture box and
// paints the screen from its persistent image, only where asked. Transitions
// draw into that same image and hand the changed area to Present().
#pragma once

#include "display/picture_box.h"

#include <QRegion>
#include <QWidget>

class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWidget(QWidget* parent = nullptr);

    PictureBox& Box() { return m_box; }
    const PictureBox& Box() const { return m_box; }

    // Brings the screen up to date in the given area of the image.
    void Present(const QRegion& area);

signals:
    // The box took a new size; the owner redraws the picture into it.
    void Resized();
    void MousePressed(Qt::MouseButton button, const QPoint& position);
    void DoubleClicked();
    void MouseMoved(const QPoint& position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    PictureBox m_box;
};
