#include "platform/desktop/x11_root_picture.h"

#include "platform/desktop/wallpaper_geometry.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace X11RootPicture {

namespace {

// The part of a picture of the given size that can show on the screen: all
// of it when scaled, else the centred or top-left screenful, cut only
// along a side where the picture is larger than the screen.
QRect VisiblePart(QSize picture, QSize screen, WallpaperMode mode)
{
    if (mode == WallpaperMode::Stretch || mode == WallpaperMode::Fill || mode == WallpaperMode::Fit
        || mode == WallpaperMode::Span)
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

bool Scaled(WallpaperMode mode)
{
    return mode == WallpaperMode::Stretch || mode == WallpaperMode::Fill || mode == WallpaperMode::Fit
        || mode == WallpaperMode::Span;
}

// Draws source (RGB32) into area of the painter's image, clipped to it.
void PlaceInArea(QPainter& painter, const QImage& source, const QRect& area, WallpaperMode mode)
{
    // Nothing spills over into the next monitor.
    painter.setClipRect(area);
    if (mode == WallpaperMode::Tile) {
        // One tiled fill: a tiny picture on a large screen is not
        // millions of separate draws.
        painter.setBrushOrigin(area.topLeft());
        painter.fillRect(area, QBrush(source));
        return;
    }
    const WallpaperGeometry::Placement place = WallpaperGeometry::Place(source.size(), area, mode);
    if (place.target.isEmpty())
        return;
    if (place.source.size() == place.target.size()) {
        painter.drawImage(place.target.topLeft(), source, place.source);
        return;
    }
    // Scaled once, smoothly, from just the part that shows.
    painter.drawImage(place.target.topLeft(),
        source.copy(place.source)
            .scaled(place.target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Places picture in the areas of root, which is black.
void ComposeInto(QImage& root, const QImage& picture, const std::vector<QRect>& areas, WallpaperMode mode)
{
    QPainter painter(&root);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    for (const QRect& area : areas)
        PlaceInArea(painter, source, area, mode);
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
        if (Scaled(mode)) {
            const QSize shown = WallpaperGeometry::ShownSize(size, screen, mode);
            return shown == size ? bitmap.Read(QRect(QPoint(0, 0), size)) : bitmap.ReadShrunk(shown);
        }
        return bitmap.Read(VisiblePart(size, screen, mode));
    }

    QImageReader reader(path);
    reader.setAllocationLimit(AllocationLimitMB);
    // A scaled picture is decoded straight at the size it shows at: a JPEG
    // then decodes a fraction of its pixels.
    if (Scaled(mode) && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize size = reader.size();
        if (mode == WallpaperMode::Stretch || !size.isValid())
            reader.setScaledSize(screen);
        else if (const QSize shown = WallpaperGeometry::ShownSize(size, screen, mode); shown != size)
            reader.setScaledSize(shown);
    }
    QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage Compose(const QImage& picture, QSize screen, WallpaperMode mode)
{
    return Compose(picture, screen, { QRect(QPoint(0, 0), screen) }, mode);
}

QImage Compose(const QImage& picture, QSize screen, const std::vector<QRect>& areas, WallpaperMode mode)
{
    if (picture.isNull() || screen.isEmpty())
        return {};
    const QRect whole(QPoint(0, 0), screen);
    // A picture that already fills the one screen is the root picture itself.
    if (picture.size() == screen && areas.size() == 1 && areas.front() == whole)
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage root(screen, QImage::Format_RGB32);
    root.fill(Qt::black);
    ComposeInto(root, picture, areas, mode);
    return root;
}

QImage ComposeEach(const std::vector<std::pair<QImage, QRect>>& placed, QSize screen, WallpaperMode mode)
{
    if (screen.isEmpty())
        return {};
    QImage root(screen, QImage::Format_RGB32);
    root.fill(Qt::black);
    QPainter painter(&root);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const auto& [picture, area] : placed)
        if (!picture.isNull())
            PlaceInArea(painter, picture.convertToFormat(QImage::Format_RGB32), area, mode);
    painter.end();
    return root;
}

QSize LoadSizeFor(const std::vector<QRect>& areas)
{
    QSize size;
    for (const QRect& area : areas)
        size = size.expandedTo(area.size());
    return size;
}

} // namespace X11RootPicture

bool X11ScreenPicture::Open(
    const QString& path, QSize screen, const std::vector<QRect>& areas, WallpaperMode mode)
{
    using namespace X11RootPicture;
    m_screen = screen;
    m_direct = false;
    m_composed = {};
    if (screen.isEmpty())
        return false;
    const bool wholeScreen = areas.size() == 1 && areas.front() == QRect(QPoint(0, 0), screen);
    if (wholeScreen && m_bitmap.Open(path)) {
        const QSize size = m_bitmap.Size();
        // Read straight from the file whenever the picture goes on the
        // screen unscaled: a tiled one at least as large as the screen, or
        // any other whose placement keeps its pixel size (a centred
        // picture, or a cached bitmap already at the screen's size).
        // Repeating and scaling are the painter's work.
        if (mode == WallpaperMode::Tile) {
            m_direct = size.width() >= screen.width() && size.height() >= screen.height();
            m_part = QRect(QPoint(0, 0), screen);
            m_at = QPoint(0, 0);
        } else {
            const WallpaperGeometry::Placement place
                = WallpaperGeometry::Place(size, QRect(QPoint(0, 0), screen), mode);
            m_direct = place.source.size() == place.target.size();
            m_part = place.source;
            m_at = place.target.topLeft();
        }
        if (m_direct)
            return true;
    }
    const QImage picture = Load(path, LoadSizeFor(areas), mode);
    if (picture.isNull())
        return false;
    m_composed = Compose(picture, screen, areas, mode);
    return !m_composed.isNull();
}

bool X11ScreenPicture::DrawBand(QImage& band, int top) const
{
    if (!m_direct) {
        for (int y = 0; y < band.height(); ++y)
            std::memcpy(band.scanLine(y), m_composed.constScanLine(top + y),
                static_cast<size_t>(std::min(band.bytesPerLine(), m_composed.bytesPerLine())));
        return true;
    }
    // Black wherever the picture does not reach.
    const QRect covered(m_at, m_part.size());
    if (!covered.contains(QRect(0, top, band.width(), band.height())))
        band.fill(Qt::black);
    // A band the picture does not reach at all writes nothing and is fine.
    m_bitmap.ReadInto(band, m_part, m_at - QPoint(0, top));
    return !m_bitmap.Changed();
}

QImage X11ScreenPicture::Whole() const
{
    if (!m_direct)
        return m_composed;
    QImage whole(m_screen, QImage::Format_RGB32);
    if (whole.isNull() || !DrawBand(whole, 0))
        return {};
    return whole;
}
