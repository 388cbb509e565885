// Converting JPG and GIF pictures once into the bitmap cache.
#pragma once

#include <QString>

namespace BitmapCache {

// The largest picture decoded in full for the cache, in megabytes of pixels;
// far above any camera picture, far below what would exhaust memory.
constexpr int MaxDecodeMegabytes = 1024;

enum class Result { Converted, AlreadyCached, Failed };

// Writes cacheFolder & bitmapName as a BMP at the picture's own pixel size
// unless that file exists already (and is whole). The file appears complete or not at all,
// so a conversion cut short is never reused. Failed when the picture cannot
// be read or the bitmap cannot be written.
Result ConvertToCachedBitmap(const QString& source, const QString& bitmapName, const QString& cacheFolder);

} // namespace BitmapCache
