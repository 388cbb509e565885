#include "bitmap_cache.h"

#include "atomic_file.h"
#include "bitmap_file.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace BitmapCache {

Result ConvertToCachedBitmap(const QString& source, const QString& bitmapName, const QString& cacheFolder)
{
    const QString target = cacheFolder + bitmapName;
    if (QFileInfo::exists(target))
        return Result::AlreadyCached;

    QImageReader reader(source);
    reader.setAllocationLimit(MaxDecodeMegabytes);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return Result::Failed;
    return AtomicFile::Write(target, BitmapFile::Encode(image)) ? Result::Converted : Result::Failed;
}

} // namespace BitmapCache
