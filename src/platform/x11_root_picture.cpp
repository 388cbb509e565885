#include "x11_root_picture.h"

#include "x11_bmp_reader.h"

#include <QImageReader>
#include <QPainter>

namespace X11RootPicture {

namespace {

// The part of a picture of the given size that can show on the screen: all
// of it when stretched, else the centred or top-left screenful, cut only
// along a side where the picture is larger than the screen.
QRect VisiblePart(QSize picture, QSize screen, WallpaperMode mode)
{
    if (mode == WallpaperMode::Stretch)
        return QRect(QPoint(0, 0), picture);
    const bool tile = mode == WallpaperMode::Tile;
    auto cut = [tile](int length, int room) {
        if (length <= room)
            return std::pair { 0, length };
        return std::pair { tile ? 0 : (length - room) / 2, room };
    };
    const auto [left, width] = cut(picture.width(), screen.width());
    const auto [top, height] = cut(picture.height(), screen.height());
    return { left, top, width, height };
}

} // namespace

QImage Load(const QString& path, QSize screen, WallpaperMode mode)
{
    X11BmpReader bitmap;
    if (bitmap.Open(path)) {
        const QSize size = bitmap.Size();
        if (mode == WallpaperMode::Stretch && size.width() >= screen.width()
            && size.height() >= screen.height())
            return bitmap.ReadShrunk(screen);
        return bitmap.Read(VisiblePart(size, screen, mode));
    }

    QImageReader reader(path);
    reader.setAllocationLimit(AllocationLimitMB);
    if (mode == WallpaperMode::Stretch && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(screen);
    QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage Compose(const QImage& picture, QSize screen, WallpaperMode mode)
{
    if (picture.isNull() || screen.isEmpty())
        return {};
    // A picture that already fills the screen is the root picture itself.
    if (picture.size() == screen)
        return picture.convertToFormat(QImage::Format_RGB32);
    if (mode == WallpaperMode::Stretch)
        return picture.scaled(screen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    QImage root(screen, QImage::Format_RGB32);
    root.fill(Qt::black);
    QPainter painter(&root);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (mode == WallpaperMode::Tile) {
        for (int y = 0; y < screen.height(); y += picture.height())
            for (int x = 0; x < screen.width(); x += picture.width())
                painter.drawImage(x, y, picture);
    } else {
        painter.drawImage(
            (screen.width() - picture.width()) / 2, (screen.height() - picture.height()) / 2, picture);
    }
    painter.end();
    return root;
}

} // namespace X11RootPicture
