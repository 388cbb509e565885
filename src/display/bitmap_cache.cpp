#include "display/bitmap_cache.h"

#include "display/bitmap_file.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace BitmapCache {

Result ConvertToCachedBitmap(const QString& source, const QString& bitmapName, const QString& cacheFolder)
{
    const QString target = cacheFolder + bitmapName;
    // A bitmap cut short by a crash is made again rather than reused forever.
    if (QFileInfo::exists(target) && BitmapFile::LooksComplete(target))
        return Result::AlreadyCached;

    QImageReader reader(source);
    reader.setAllocationLimit(MaxDecodeMegabytes);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return Result::Failed;
    // The cache can always be made again, so it skips the wait for the disk.
    return BitmapFile::Save(image, target, false) ? Result::Converted : Result::Failed;
}

} // namespace BitmapCache
