/*
 * Stretches a picture box's picture over the preview's persistent image; LoadPreview decodes a
 * file at the preview's size, then draws it.
 */
#include "display/preview_render.h"

#include "display/picture_box.h"

#include <QPainter>

void PicBoxStrech(PictureBox& source, PictureBox& dest)
{
    if (!source.HasPicture())
        return;
    const QSize size = dest.Size();
    if (size.isEmpty())
        return;
    QImage& image = dest.Image();
    // The image is remade only when its size or format differ.
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    // A picture decoded small for an earlier, smaller box is decoded again before drawing.
    source.Sharpen(size);
    // Drawn into the image in place: a transition may be holding it.
    QPainter painter(&image);
    // Source mode replaces pixels rather than blending over the previous picture.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), source.Picture());
}

bool LoadPreview(PictureBox& source, PictureBox& dest, const QString& path)
{
    if (!source.LoadPicture(path, dest.Size()))
        return false;
    source.SetTag(path);
    PicBoxStrech(source, dest);
    return true;
}
