// The picture a plain X11 root window shows for a wallpaper mode: the whole
// screen's worth of pixels, composed before anything is sent to the server.
// The root window has no colour of its own behind a picture: the borders of
// a centred or fitted picture are black.
#pragma once

#include "platform/desktop/desktop_backend.h"
#include "platform/desktop/x11_bmp_reader.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <utility>
#include <vector>

namespace X11RootPicture {

// Largest decoded picture the X11 setter accepts, in megabytes: enough for a
// 10000 x 10000 photo, while a header that claims more is refused before
// anything is allocated.
constexpr int AllocationLimitMB = 512;

// Loads what Compose needs of a picture file for a screen of the given size:
// from a plain BMP only the part that can show (Compose gives the same
// result as with the whole picture), a scaled picture straight at the size
// it shows at where the format allows (WallpaperGeometry::ShownSize). A null image when the file is
// missing, damaged, not a picture or too large.
QImage Load(const QString& path, QSize screen, WallpaperMode mode);

// The screen-sized picture in the mode: Center puts it in the middle on black
// (cropped when larger), Tile repeats it from the top left corner, Stretch
// scales it to the screen ignoring its aspect, Fill and Span cover the
// screen keeping the shape, Fit shows all of it keeping the shape with black
// borders (WallpaperGeometry::Place). Keep has no stored mode to keep on a
// bare root window and centres, as an unset style always did.
QImage Compose(const QImage& picture, QSize screen, WallpaperMode mode);

// The same for each area of the screen (one per monitor): the picture is
// centred, tiled from the area's corner or stretched within every area, and
// the rest of the screen is black.
QImage Compose(const QImage& picture, QSize screen, const std::vector<QRect>& areas, WallpaperMode mode);

// A different picture in each area: every one placed in its own area as
// above, the rest of the screen black. An entry with a null picture leaves
// its area black.
QImage ComposeEach(const std::vector<std::pair<QImage, QRect>>& placed, QSize screen, WallpaperMode mode);

// The size a picture is loaded for when it goes on every one of the areas:
// the widest and the tallest of them.
QSize LoadSizeFor(const std::vector<QRect>& areas);

} // namespace X11RootPicture

// The screen's picture for a picture file, handed out a band of rows at a
// time. A plain BMP that goes unscaled onto one whole-screen area is read
// straight into each band, so no screen-sized picture is ever built for it;
// anything else is composed once (X11RootPicture::Compose) and copied from.
class X11ScreenPicture {
public:
    // False when the file is missing, damaged, not a picture or too large.
    bool Open(const QString& path, QSize screen, const std::vector<QRect>& areas, WallpaperMode mode);
    QSize Size() const { return m_screen; }
    // Fills band (RGB32, the screen's width) with the screen's rows from top
    // on; false when the picture file changed while it was read.
    bool DrawBand(QImage& band, int top) const;
    // The whole screen's picture; null when the file changed while it was read.
    QImage Whole() const;

private:
    X11BmpReader m_bitmap;
    QSize m_screen;
    // Read straight from m_bitmap: its part that shows, and where that goes.
    bool m_direct = false;
    QRect m_part;
    QPoint m_at;
    QImage m_composed;
};
