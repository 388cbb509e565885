// Where a picture goes in a monitor's rectangle for each wallpaper mode: the
// part of the picture that shows and the rectangle it is drawn into. Plain
// arithmetic, shared by every place that composes a wallpaper itself.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <QRect>
#include <QSize>
#include <vector>

namespace WallpaperGeometry {

// The part of the picture that is drawn (source, in picture pixels) and
// where (target, in the area's coordinates). Tile has no single placement
// and gets the whole picture at the area's corner.
struct Placement {
    QRect source;
    QRect target;
    bool operator==(const Placement&) const = default;
};

// Center: the picture in the middle, cut evenly where it is larger.
// Stretch: all of it over the whole area. Fill and Span: scaled to cover
// the area keeping its shape, the overflow cut evenly from both sides.
// Fit: all of it scaled to fit keeping its shape, centred. Keep places as
// Center does.
Placement Place(QSize picture, const QRect& area, WallpaperMode mode);

// The largest size a picture needs to have for every monitor of at most
// screen's size in the mode: the picture's own size for Tile and Keep; at
// most the screen in both directions for Center; for Fit the picture scaled
// down (never up) to fit the screen; for the other modes scaled down to
// cover it. The shape is kept, so this serves any monitor no larger than
// screen, whatever its shape.
QSize ShownSize(QSize picture, QSize screen, WallpaperMode mode);

// The box around all the rectangles; null when there are none.
QRect BoundingBox(const std::vector<QRect>& areas);

} // namespace WallpaperGeometry
