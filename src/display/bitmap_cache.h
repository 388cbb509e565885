// Converting JPG and GIF pictures into the bitmap cache, at the size they
// are shown at.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <QSize>
#include <QString>

namespace BitmapCache {

// The largest picture decoded for the cache, in megabytes of pixels; far
// above any camera picture, far below what would exhaust memory.
constexpr int MaxDecodeMegabytes = 1024;

enum class Result { Converted, AlreadyCached, Failed };

// Writes target as a BMP of the picture at source, no larger than it shows
// in the mode on a screen of that size (WallpaperGeometry::ShownSize; an
// invalid screen keeps the picture's own size): decoded straight at that
// size where the format can, cut to the screen for Center. The picture's
// size and modification time go with it; a target with the same ones (and
// whole) is kept as it is, any other is made again, so an edited picture or
// one that was still being written the first time is seen. The file appears
// complete or not at all. Failed when the picture cannot be read or the
// bitmap cannot be written.
Result ConvertToCachedBitmap(const QString& source, const QString& target, WallpaperMode mode, QSize screen);

} // namespace BitmapCache
