// Each wallpaper style composed on screens of another shape than the
// picture, with one and two monitors, against what the style means worked
// out here point by point: where every screen pixel comes from in the
// picture, or that it is border.
#include "platform/desktop/spanned_picture.h"
#include "platform/desktop/wallpaper_geometry.h"
#include "platform/desktop/x11_root_picture.h"

#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int Block = 50;

// Blocks of 50 x 50 pixels, each its own colour; blue is never 0, so no
// picture pixel passes for the black border.
QRgb BlockColour(int bx, int by)
{
    return qRgb(20 + bx * 29, 20 + by * 57, 200);
}

QImage BlockPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, BlockColour(x / Block, y / Block));
    return image;
}

// The picture point under the centre of screen pixel (sx, sy) of area, or
// nothing where the style leaves border.
std::optional<QPointF> SourceOf(double sx, double sy, QSize p, const QRect& area, WallpaperMode mode)
{
    const double x = sx - area.left() + 0.5;
    const double y = sy - area.top() + 0.5;
    const double aw = area.width();
    const double ah = area.height();
    QPointF at;
    switch (mode) {
    case WallpaperMode::Stretch:
        at = { x * p.width() / aw, y * p.height() / ah };
        break;
    case WallpaperMode::Fill:
    case WallpaperMode::Span:
    case WallpaperMode::Fit: {
        const double sw = aw / p.width();
        const double sh = ah / p.height();
        const double s = mode == WallpaperMode::Fit ? std::min(sw, sh) : std::max(sw, sh);
        at = { (x - aw / 2) / s + p.width() / 2.0, (y - ah / 2) / s + p.height() / 2.0 };
        break;
    }
    case WallpaperMode::Tile:
        at = { std::fmod(x, p.width()), std::fmod(y, p.height()) };
        break;
    case WallpaperMode::Center:
    case WallpaperMode::Keep:
        // Centred, cut evenly; an odd pixel left over goes to the right and bottom.
        at.rx()
            = p.width() > aw ? x + std::floor((p.width() - aw) / 2) : x - std::floor((aw - p.width()) / 2);
        at.ry()
            = p.height() > ah ? y + std::floor((p.height() - ah) / 2) : y - std::floor((ah - p.height()) / 2);
        break;
    }
    if (at.x() < 0 || at.y() < 0 || at.x() >= p.width() || at.y() >= p.height())
        return std::nullopt;
    return at;
}

// The colour expected at a screen pixel: the block's colour or black; nothing
// where smoothing may blend two (within 3 pixels of a block's edge).
std::optional<QRgb> Expected(int sx, int sy, QSize p, const std::vector<QRect>& areas, WallpaperMode mode)
{
    const QRect* area = nullptr;
    for (const QRect& a : areas)
        if (a.contains(sx, sy))
            area = &a;
    if (!area)
        return qRgb(0, 0, 0);
    std::optional<QRgb> colour;
    bool first = true;
    for (const auto& [dx, dy] : { std::pair { 0, 0 }, { -3, -3 }, { 3, -3 }, { -3, 3 }, { 3, 3 } }) {
        const int nx = std::clamp(sx + dx, area->left(), area->right());
        const int ny = std::clamp(sy + dy, area->top(), area->bottom());
        const std::optional<QPointF> at = SourceOf(nx, ny, p, *area, mode);
        const QRgb c = at ? BlockColour(int(at->x()) / Block, int(at->y()) / Block) : qRgb(0, 0, 0);
        if (first)
            colour = c;
        else if (colour != c)
            return std::nullopt;
        first = false;
    }
    return colour;
}

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4
        && std::abs(qBlue(a) - qBlue(b)) <= 4;
}

// Compares every pixel whose colour is sure; counts the ones compared so a
// case that compares nothing fails too.
void ExpectStyle(const QImage& root, QSize picture, const std::vector<QRect>& areas, WallpaperMode mode)
{
    int compared = 0;
    int wrong = 0;
    for (int y = 0; y < root.height(); ++y)
        for (int x = 0; x < root.width(); ++x) {
            const std::optional<QRgb> expected = Expected(x, y, picture, areas, mode);
            if (!expected)
                continue;
            ++compared;
            if (!Near(root.pixel(x, y), *expected) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << root.pixel(x, y)
                              << ", expected " << *expected;
        }
    EXPECT_GT(compared, root.width() * root.height() / 2);
    EXPECT_EQ(wrong, 0);
}

// Every pixel along the rectangle's edges is picture, not border: no seam
// of black at the first or the last row or column.
void ExpectNoSeam(const QImage& root, const QRect& r)
{
    for (int x = r.left(); x <= r.right(); ++x) {
        EXPECT_GT(qBlue(root.pixel(x, r.top())), 100) << x << "," << r.top();
        EXPECT_GT(qBlue(root.pixel(x, r.bottom())), 100) << x << "," << r.bottom();
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        EXPECT_GT(qBlue(root.pixel(r.left(), y)), 100) << r.left() << "," << y;
        EXPECT_GT(qBlue(root.pixel(r.right(), y)), 100) << r.right() << "," << y;
    }
}

const WallpaperMode AllModes[] = { WallpaperMode::Center, WallpaperMode::Tile, WallpaperMode::Stretch,
    WallpaperMode::Fill, WallpaperMode::Fit };

} // namespace

TEST(WallpaperStylePixels, EachStyleOnOneAndTwoMonitorsOfOtherShapes)
{
    const QSize picture(400, 200);
    const QImage image = BlockPicture(picture.width(), picture.height());
    const struct {
        const char* what;
        QSize screen;
        std::vector<QRect> areas;
    } screens[] = {
        { "a square screen", { 300, 300 }, { QRect(0, 0, 300, 300) } },
        { "a wider screen", { 500, 150 }, { QRect(0, 0, 500, 150) } },
        { "an odd-sized screen", { 301, 157 }, { QRect(0, 0, 301, 157) } },
        { "two monitors, the second lower and smaller", { 500, 350 },
            { QRect(0, 0, 300, 300), QRect(300, 50, 200, 150) } },
    };
    for (const auto& s : screens)
        for (const WallpaperMode mode : AllModes) {
            SCOPED_TRACE(testing::Message() << s.what << ", mode " << int(mode));
            const QImage root = X11RootPicture::Compose(image, s.screen, s.areas, mode);
            ASSERT_EQ(root.size(), s.screen);
            ExpectStyle(root, picture, s.areas, mode);
            if (mode == WallpaperMode::Fill || mode == WallpaperMode::Stretch || mode == WallpaperMode::Tile)
                for (const QRect& area : s.areas)
                    ExpectNoSeam(root, area);
        }
}

TEST(WallpaperStylePixels, FitBordersStartRightAfterThePicture)
{
    // 400 x 200 into 300 x 300: 300 x 150, rows 75 to 224, the rest black.
    const QImage root = X11RootPicture::Compose(BlockPicture(400, 200), QSize(300, 300), WallpaperMode::Fit);
    ExpectNoSeam(root, QRect(0, 75, 300, 150));
    for (int x = 0; x < 300; ++x) {
        EXPECT_EQ(root.pixel(x, 74), qRgb(0, 0, 0)) << x;
        EXPECT_EQ(root.pixel(x, 225), qRgb(0, 0, 0)) << x;
    }
    EXPECT_EQ(WallpaperGeometry::Place(QSize(400, 200), QRect(0, 0, 300, 300), WallpaperMode::Fit).target,
        QRect(0, 75, 300, 150));
}

TEST(WallpaperStylePixels, SpanFillsTheBoxAroundAllMonitorsWithOnePicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("blocks.bmp");
    const QImage image = BlockPicture(400, 200);
    ASSERT_TRUE(image.save(path, "BMP"));
    // The box is 600 x 350 from (-100, 0): the 2:1 picture is cut at both sides.
    const std::vector<DesktopMonitor> monitors { { "L", QRect(-100, 50, 300, 300) },
        { "R", QRect(200, 0, 300, 200) } };
    const QImage spanned = SpannedPicture::ComposeSpan(path, monitors);
    ASSERT_EQ(spanned.size(), QSize(600, 350));
    ExpectStyle(spanned, image.size(), { QRect(0, 0, 600, 350) }, WallpaperMode::Fill);
    ExpectNoSeam(spanned, QRect(0, 0, 600, 350));

    // A desktop that shows a picture per monitor gets each monitor's part.
    std::vector<MonitorPicture> parts;
    ASSERT_TRUE(SpannedPicture::ShowSpanParts(
        path, monitors, dir.filePath("span"), [&parts](const std::vector<MonitorPicture>& shown) {
            parts = shown;
            return true;
        }));
    ASSERT_EQ(parts.size(), 2u);
    for (const MonitorPicture& part : parts) {
        SCOPED_TRACE(part.monitor.name.toStdString());
        const QImage piece(part.imagePath);
        ASSERT_EQ(piece.size(), part.monitor.rect.size());
        EXPECT_EQ(piece.convertToFormat(QImage::Format_RGB32),
            spanned.copy(part.monitor.rect.translated(100, 0)).convertToFormat(QImage::Format_RGB32));
    }
}

TEST(WallpaperStylePixels, ShownSizeIsWhatTheLargestMonitorNeeds)
{
    const QSize photo(6000, 4000);
    const QSize screen(1920, 1080);
    const struct {
        WallpaperMode mode;
        QSize picture, shown;
    } cases[] = {
        { WallpaperMode::Fill, photo, { 1920, 1280 } },
        { WallpaperMode::Span, photo, { 1920, 1280 } },
        { WallpaperMode::Stretch, photo, { 1920, 1280 } },
        { WallpaperMode::Fit, photo, { 1620, 1080 } },
        { WallpaperMode::Center, photo, screen },
        { WallpaperMode::Center, { 1000, 4000 }, { 1000, 1080 } },
        { WallpaperMode::Tile, photo, photo },
        { WallpaperMode::Keep, photo, photo },
        { WallpaperMode::Fill, { 800, 600 }, { 800, 600 } }, // never scaled up
        { WallpaperMode::Fill, { 4000, 1000 }, { 4000, 1000 } }, // covering would scale it up
        { WallpaperMode::Fill, { 8000, 1000 }, { 8000, 1000 } },
        { WallpaperMode::Fill, { 8000, 2000 }, { 4320, 1080 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WallpaperGeometry::ShownSize(c.picture, screen, c.mode), c.shown) << int(c.mode);
}
