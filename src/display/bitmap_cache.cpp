#include "display/bitmap_cache.h"

#include "display/bitmap_file.h"
#include "platform/desktop/wallpaper_geometry.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace BitmapCache {

namespace {

std::optional<BitmapFile::SourceStamp> StampOf(const QString& source)
{
    const QFileInfo info(source);
    if (!info.isFile())
        return std::nullopt;
    return BitmapFile::SourceStamp { info.size(), info.lastModified().toMSecsSinceEpoch() };
}

// The part of a picture of the given size that Center shows on the screen.
QRect CentreCut(QSize picture, QSize shown)
{
    return { (picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2, shown.width(),
        shown.height() };
}

QImage Decode(const QString& source, WallpaperMode mode, QSize screen)
{
    QImageReader reader(source);
    reader.setAllocationLimit(MaxDecodeMegabytes);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    // A picture that claims more pixels than the limit is refused even where
    // only a part or a reduced size would be decoded: the decoder still walks
    // all of it.
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(MaxDecodeMegabytes) << 20)
        return {};
    const QSize shown = size.isValid() ? WallpaperGeometry::ShownSize(size, screen, mode) : size;
    const bool cut = mode == WallpaperMode::Center && shown != size;
    const bool scale = !cut && shown != size;
    // Only what shows is decoded: a JPEG scales while it decodes, and a
    // centred picture larger than the screen decodes just the middle.
    if (cut && reader.supportsOption(QImageIOHandler::ClipRect))
        reader.setClipRect(CentreCut(size, shown));
    else if (scale && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(shown);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    if (image.size() == shown || !size.isValid())
        return image;
    if (cut)
        return image.copy(CentreCut(image.size(), shown));
    return image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

Result ConvertToCachedBitmap(const QString& source, const QString& target, WallpaperMode mode, QSize screen)
{
    const std::optional<BitmapFile::SourceStamp> stamp = StampOf(source);
    if (!stamp)
        return Result::Failed;
    // A bitmap cut short by a crash, or made from the picture as it was
    // before, is made again rather than reused forever.
    if (QFileInfo::exists(target) && BitmapFile::ReadStamp(target) == stamp
        && BitmapFile::LooksComplete(target))
        return Result::AlreadyCached;
    const QImage image = Decode(source, mode, screen);
    if (image.isNull())
        return Result::Failed;
    // The cache can always be made again, so it skips the wait for the disk.
    return BitmapFile::Save(image, target, false, stamp) ? Result::Converted : Result::Failed;
}

} // namespace BitmapCache
