// The plain X11 back end against a real X server: the root window's pixels
// and the atoms that other programs read.
#include "cannot_run.h"
#include "platform/desktop/desktop_x11_backend.h"
#include "platform/desktop/x11_monitors.h"
#include "private_x_server.h"
#include "test_files.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The private server is started at this size and RootPixels reads exactly this rectangle, so every
// expected colour below is worked out in these screen coordinates.
constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 240;

// Written only by RecordError; PixmapSize resets it to 0 before each probe, so an error from an
// earlier request is not counted against the pixmap asked about.
int g_lastError = 0;
// Installed as the Xlib error handler during a probe, so an X error is recorded here instead of
// going to the handler that was installed before; the return value is ignored by Xlib.
int RecordError(Display*, XErrorEvent* event)
{
    g_lastError = event->error_code;
    return 0;
}

// A second connection to the test server, apart from the back end's own, used to look at what the
// back end left on the root window after its connection closed.
class XClient {
public:
    // XOpenDisplay gives null when the server cannot be reached; tests assert display() before
    // use, and the destructor closes only a connection that opened.
    explicit XClient(const QByteArray& name)
        : m_display(XOpenDisplay(name.constData()))
    {
    }
    ~XClient()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Display* display() const { return m_display; }

    // Reads the whole root window as a Z-pixmap image and turns each pixel into RGB through the
    // default visual's channel masks, so the same expected colours serve 16- and 24-bit screens.
    QImage RootPixels() const
    {
        XImage* image = XGetImage(
            m_display, DefaultRootWindow(m_display), 0, 0, ScreenWidth, ScreenHeight, AllPlanes, ZPixmap);
        QImage out(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
        Visual* visual = DefaultVisual(m_display, DefaultScreen(m_display));
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                out.setPixel(x, y, ToRgb(XGetPixel(image, x, y), visual));
        XDestroyImage(image);
        return out;
    }

    // Reads at most one item of the named root property; the pixmap id is returned only when the
    // property exists, has type PIXMAP and holds exactly one item, otherwise 0, and Xlib's buffer
    // is freed either way.
    Pixmap Property(const char* atomName) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        Pixmap pixmap = 0;
        XGetWindowProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, atomName, False),
            0, 1, False, AnyPropertyType, &type, &format, &count, &remaining, &data);
        if (data && type == XA_PIXMAP && count == 1)
            pixmap = *reinterpret_cast<Pixmap*>(data);
        if (data)
            XFree(data);
        return pixmap;
    }

    // The pixmap's size, or an empty size when the server no longer has it.
    QSize PixmapSize(Pixmap pixmap) const
    {
        // Earlier requests are flushed before the handler changes, so an error they raise is not
        // blamed on this pixmap.
        XSync(m_display, False);
        g_lastError = 0;
        auto previous = XSetErrorHandler(RecordError);
        Window root = 0;
        int x = 0, y = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        const Status ok = XGetGeometry(m_display, pixmap, &root, &x, &y, &w, &h, &border, &depth);
        // The second sync makes the server answer XGetGeometry while RecordError is still
        // installed; a freed pixmap's error therefore lands in g_lastError instead of reaching the
        // previous handler.
        XSync(m_display, False);
        XSetErrorHandler(previous);
        // A failed status or a recorded error both mean the server no longer has the pixmap,
        // reported as an empty size.
        if (!ok || g_lastError)
            return {};
        return { static_cast<int>(w), static_cast<int>(h) };
    }

private:
    // Each channel is scaled to 0..255: shift finds the mask's lowest set bit and max is the
    // channel's full value. With a red mask of 0xf800, shift is 11 and max 31, so a red field of
    // 31 gives 31 * 255 / 31 = 255.
    static QRgb ToRgb(unsigned long pixel, Visual* visual)
    {
        auto channel = [pixel](unsigned long mask) {
            int shift = 0;
            while (!((mask >> shift) & 1))
                ++shift;
            const unsigned long max = mask >> shift;
            return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
        };
        return qRgb(channel(visual->red_mask), channel(visual->green_mask), channel(visual->blue_mask));
    }

    Display* m_display;
};

// A 40 x 30 picture in four coloured quarters.
const QRgb Quarters[2][2]
    = { { qRgb(255, 0, 0), qRgb(0, 255, 0) }, { qRgb(0, 0, 255), qRgb(255, 255, 255) } };
// Integer halving picks the quarter: for w = 40, x 0..19 gives 38 / 40 = 0 at most, column 0, and
// x 20..39 gives column 1; rows split the same way by h.
QRgb QuarterAt(int x, int y, int w, int h)
{
    return Quarters[y * 2 / h][x * 2 / w];
}
QImage QuartersPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, QuarterAt(x, y, w, h));
    return image;
}

// Counts the pixels that differ from expected(x, y); a null expectation skips the pixel.
int Mismatches(const QImage& root, const std::function<std::optional<QRgb>(int, int)>& expected)
{
    // Only pixels with an expectation are counted, so a case can skip pixels whose colour
    // smoothing leaves open.
    int wrong = 0;
    for (int y = 0; y < root.height(); ++y)
        for (int x = 0; x < root.width(); ++x) {
            const std::optional<QRgb> want = expected(x, y);
            // Only the low 24 bits, the three colour channels, take part in the comparison.
            if (want && (root.pixel(x, y) & 0xffffff) != (*want & 0xffffff))
                ++wrong;
        }
    return wrong;
}

} // namespace

// One picture is set in three styles in turn; each time the root pixels, both root pixmap
// properties and the fate of the pixmap before are checked.
TEST(X11RootPixmap, SetsTheRootInAllThreeStylesAndKeepsOnePixmap)
{
    // Name() is empty when no server could be started; the test then reports that it cannot run
    // rather than failing.
    PrivateXServer server(ScreenWidth, ScreenHeight, 24);
    if (server.Name().isEmpty())
        BDC_CANNOT_RUN("Xvfb is not installed; the X11 back end needs a real X server");
    QTemporaryDir dir;
    // The name holds quotes, a shell substitution and non-ASCII bytes, so the picture is found
    // only if the path reaches the loader unchanged.
    const QString picture = dir.filePath(QString::fromUtf8("it's \"q\" $(x) \xc3\xa9.bmp"));
    ASSERT_TRUE(QuartersPicture(40, 30).save(picture, "BMP"));

    DesktopX11Backend backend(server.Name());
    XClient client(server.Name());
    ASSERT_TRUE(client.display());
    const std::pair<WallpaperMode, std::function<std::optional<QRgb>(int, int)>> styles[] = {
        { WallpaperMode::Center,
            [](int x, int y) -> std::optional<QRgb> {
                // Centre offsets: (320 - 40) / 2 = 140 and (240 - 30) / 2 = 105, so the picture
                // covers x 140..179 and y 105..134 and everything else is black.
                const int left = (ScreenWidth - 40) / 2, top = (ScreenHeight - 30) / 2;
                if (x < left || y < top || x >= left + 40 || y >= top + 30)
                    return qRgb(0, 0, 0);
                return QuarterAt(x - left, y - top, 40, 30);
            } },
        { WallpaperMode::Tile,
            [](int x, int y) -> std::optional<QRgb> { return QuarterAt(x % 40, y % 30, 40, 30); } },
        { WallpaperMode::Stretch,
            [](int x, int y) -> std::optional<QRgb> {
                // Smoothing blends the quarters along their borders.
                if (std::abs(x - ScreenWidth / 2) < 12 || std::abs(y - ScreenHeight / 2) < 12)
                    return std::nullopt;
                // Stretched, the picture's quarters become the screen's quarters, so QuarterAt is
                // asked with the screen size; pixels within 12 of the middle lines were skipped
                // above.
                return QuarterAt(x, y, ScreenWidth, ScreenHeight);
            } },
    };
    // Pixmap id set by the style before, compared with the new one to prove the old pixmap was
    // replaced and freed.
    Pixmap previous = 0;
    for (const auto& [mode, expected] : styles) {
        SCOPED_TRACE(static_cast<int>(mode));
        ASSERT_TRUE(backend.SetWallpaper(picture, mode));
        EXPECT_EQ(Mismatches(client.RootPixels(), expected), 0);

        const Pixmap current = client.Property("_XROOTPMAP_ID");
        EXPECT_NE(current, 0u);
        // Both properties must name the same pixmap.
        EXPECT_EQ(client.Property("ESETROOT_PMAP_ID"), current);
        // Kept after the setter's connection closed ...
        EXPECT_EQ(client.PixmapSize(current), QSize(ScreenWidth, ScreenHeight));
        // ... and the one before it freed, not leaked.
        if (previous) {
            EXPECT_NE(previous, current);
            // An empty size means the server has already freed the pixmap the previous style
            // created.
            EXPECT_TRUE(client.PixmapSize(previous).isEmpty());
        }
        previous = current;
    }
    // The pixels went through shared memory, which the server let go of
    // before the setter's resources were kept for the desktop: it maps none
    // of it now.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(server.ProcessId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    // The server's memory maps must not name the segment any longer; finding it would mean the
    // server still maps it.
    EXPECT_FALSE(maps.readAll().contains("backdropcycle-root"));
}

// A known good wallpaper is set first; every bad file after it must fail and leave both the root
// pixels and the property as they were.
TEST(X11RootPixmap, BadPicturesLeaveTheRootAlone)
{
    PrivateXServer server(ScreenWidth, ScreenHeight, 24);
    if (server.Name().isEmpty())
        BDC_CANNOT_RUN("Xvfb is not installed; the X11 back end needs a real X server");
    QTemporaryDir dir;
    const QString good = dir.filePath("good.bmp");
    ASSERT_TRUE(QuartersPicture(40, 30).save(good, "BMP"));
    DesktopX11Backend backend(server.Name());
    ASSERT_TRUE(backend.SetWallpaper(good, WallpaperMode::Tile));
    XClient client(server.Name());
    // The pixmap id and pixels captured here are what the end of the test compares against.
    const Pixmap kept = client.Property("_XROOTPMAP_ID");
    const QImage before = client.RootPixels();

    // A BMP header that claims 60000 x 60000 pixels and holds none of them.
    QByteArray huge("BM", 2);
    auto put32 = [&huge](quint32 v) { huge.append(reinterpret_cast<const char*>(&v), 4); };
    put32(54);
    put32(0);
    put32(54);
    put32(40);
    // Width and height of 60000 each with no pixel data after the header: 60000 * 60000 * 3 is
    // about 10.8 billion bytes that a reader trusting the header would ask for.
    put32(60000);
    put32(60000);
    huge.append("\x01\x00\x18\x00", 4);
    put32(0);
    put32(0);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    QByteArray truncated = TestFiles::ReadBytes(good);
    // Twenty bytes keep the 14-byte file header and only part of the info header of a valid
    // bitmap.
    truncated.truncate(20);
    const std::pair<const char*, QByteArray> bad[] = {
        { "empty.bmp", {} },
        { "text.jpg", "not a picture at all" },
        { "truncated.bmp", truncated },
        { "huge.bmp", huge },
    };
    // Each file is written and then offered in Center; SetWallpaper must report false for every
    // one.
    for (const auto& [name, bytes] : bad) {
        ASSERT_TRUE(TestFiles::WriteBytes(dir.filePath(name), bytes));
        EXPECT_FALSE(backend.SetWallpaper(dir.filePath(name), WallpaperMode::Center)) << name;
    }
    EXPECT_FALSE(backend.SetWallpaper(dir.filePath("missing.bmp"), WallpaperMode::Center));
    // Unchanged property and pixels show the failed calls touched neither the root window nor its
    // pixmap.
    EXPECT_EQ(client.Property("_XROOTPMAP_ID"), kept);
    EXPECT_EQ(client.RootPixels(), before);

    // A display the test expects nothing to answer; SetWallpaper must fail instead of crashing.
    EXPECT_FALSE(DesktopX11Backend(":4711").SetWallpaper(good, WallpaperMode::Center));
}

// A 16-bit server gives a different pixel layout; RootPixels converts through the visual's masks,
// so the 24-bit tiling expectation applies unchanged.
TEST(X11RootPixmap, SixteenBitScreensGetTheirOwnPixelLayout)
{
    PrivateXServer server(ScreenWidth, ScreenHeight, 16);
    if (server.Name().isEmpty())
        BDC_CANNOT_RUN("Xvfb is not installed; the X11 back end needs a real X server");
    QTemporaryDir dir;
    const QString picture = dir.filePath("q.png");
    ASSERT_TRUE(QuartersPicture(40, 30).save(picture, "PNG"));
    ASSERT_TRUE(DesktopX11Backend(server.Name()).SetWallpaper(picture, WallpaperMode::Tile));
    XClient client(server.Name());
    EXPECT_EQ(Mismatches(client.RootPixels(),
                  [](int x, int y) -> std::optional<QRgb> { return QuarterAt(x % 40, y % 30, 40, 30); }),
        0);
}

TEST(X11Monitors, EveryMonitorOnceWithoutTheOnesThatStandForOthers)
{
    // The expected areas are the monitors kept, clipped to this 3000 x 1000 screen, and the whole
    // screen when none remain; e.g. (-100, 0, 1100, 800) clips to x 0..999, which is left.
    const QSize screen(3000, 1000);
    const QRect left(0, 0, 1000, 800), right(1000, 0, 2000, 1000), whole(QPoint(0, 0), screen);
    const QRect wide(0, 0, 1600, 600), narrow(0, 0, 800, 600), inset(400, 100, 800, 400);
    const struct {
        const char* what;
        std::vector<X11Monitor> monitors;
        std::vector<QRect> areas;
    } cases[] = {
        { "none reported", {}, { whole } },
        { "two side by side", { { "L", left }, { "R", right } }, { left, right } },
        { "the server's whole-screen monitor beside the user's",
            { { "all", whole, true }, { "L", left }, { "R", right } }, { left, right } },
        { "a monitor the ones inside it cover",
            { { "all", QRect(0, 0, 3000, 800) }, { "L", left }, { "R", QRect(1000, 0, 2000, 800) } },
            { left, QRect(1000, 0, 2000, 800) } },
        { "mirrored", { { "A", left }, { "B", left } }, { left } },
        { "a mirrored pair of outputs of different sizes, the smaller one listed first",
            { { "small", narrow, true }, { "large", wide, true } }, { wide, narrow } },
        { "a mirrored pair the user defined", { { "large", wide }, { "small", narrow } }, { wide, narrow } },
        { "a smaller monitor inside a larger one", { { "in", inset }, { "out", wide } }, { wide, inset } },
        { "partly off the screen", { { "L", QRect(-100, 0, 1100, 800) } }, { left } },
        { "wholly off the screen", { { "X", QRect(5000, 0, 10, 10) } }, { whole } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(X11Monitors::PlacementAreas(c.monitors, screen), c.areas) << c.what;
}

TEST(X11RootPixmap, EachMonitorGetsThePictureOfItsOwn)
{
    PrivateXServer server(ScreenWidth, ScreenHeight, 24);
    if (server.Name().isEmpty())
        BDC_CANNOT_RUN("Xvfb is not installed or did not start; the X11 back end needs a real X server");
    // Two monitors side by side; Xvfb keeps its whole-screen monitor beside them.
    const int half = ScreenWidth / 2;
    // xrandr geometry is width/mm x height/mm + offset; "none" ties the monitor to no output.
    for (const QString& monitor :
        { QStringLiteral("left %1/40x%2/30+0+0"), QStringLiteral("right %1/40x%2/30+%1+0") }) {
        QStringList arguments { "-display", QString::fromLatin1(server.Name()), "--setmonitor" };
        // split gives the name and the geometry as separate arguments to xrandr.
        arguments << monitor.arg(half).arg(ScreenHeight).split(u' ') << "none";
        ASSERT_EQ(QProcess::execute("xrandr", arguments), 0) << "xrandr from x11-xserver-utils";
    }
    QTemporaryDir dir;
    const QString picture = dir.filePath("quarters.bmp");
    ASSERT_TRUE(QuartersPicture(30, 30).save(picture, "BMP"));
    DesktopX11Backend backend(server.Name());
    XClient client(server.Name());

    ASSERT_TRUE(backend.SetWallpaper(picture, WallpaperMode::Center));
    EXPECT_EQ(Mismatches(client.RootPixels(),
                  [&](int x, int y) -> std::optional<QRgb> {
                      // Each half is 160 wide, so the 30-pixel picture starts at (160 - 30) / 2 =
                      // 65 on the left and 225 on the right, and at row (240 - 30) / 2 = 105: two
                      // pictures with black between.
                      const int left = (x < half ? 0 : half) + (half - 30) / 2, top = (ScreenHeight - 30) / 2;
                      if (x < left || y < top || x >= left + 30 || y >= top + 30)
                          return qRgb(0, 0, 0);
                      return QuarterAt(x - left, y - top, 30, 30);
                  }),
        0)
        << "centred on each monitor, black in the middle of the screen";

    ASSERT_TRUE(backend.SetWallpaper(picture, WallpaperMode::Tile));
    EXPECT_EQ(Mismatches(client.RootPixels(),
                  [&](int x, int y) -> std::optional<QRgb> {
                      // Tiling restarts at x = 160, the right monitor's corner, instead of running
                      // on from the left one.
                      return QuarterAt((x < half ? x : x - half) % 30, y % 30, 30, 30);
                  }),
        0)
        << "tiled from each monitor's corner";
}

TEST(X11RootPixmap, UnevenMonitorsEachShowTheirOwnPicture)
{
    PrivateXServer server(ScreenWidth, ScreenHeight, 24);
    if (server.Name().isEmpty())
        BDC_CANNOT_RUN("Xvfb is not installed or did not start; the X11 back end needs a real X server");
    // A large monitor and a smaller one beside it, lower down; the right one
    // is made first, so the server lists it first.
    for (const char* monitor : { "right 120/30x100/25+200+20", "left 200/50x150/37+0+0" }) {
        QStringList arguments { "-display", QString::fromLatin1(server.Name()), "--setmonitor" };
        arguments << QString::fromLatin1(monitor).split(u' ') << "none";
        ASSERT_EQ(QProcess::execute("xrandr", arguments), 0) << "xrandr from x11-xserver-utils";
    }
    DesktopX11Backend backend(server.Name());
    // Monitors() lists left before right although right was made first, and leaves out Xvfb's
    // whole-screen monitor.
    const std::vector<DesktopMonitor> monitors = backend.Monitors();
    ASSERT_EQ(monitors.size(), 2u) << "the whole-screen monitor of Xvfb is not one of them";
    EXPECT_EQ(monitors[0], (DesktopMonitor { "left", QRect(0, 0, 200, 150) }));
    EXPECT_EQ(monitors[1], (DesktopMonitor { "right", QRect(200, 20, 120, 100) }));

    QTemporaryDir dir;
    const QString red = dir.filePath("red.png"), quarters = dir.filePath("quarters.bmp");
    ASSERT_TRUE(TestFiles::WritePicture(red, 16, 16, Qt::red));
    ASSERT_TRUE(QuartersPicture(40, 30).save(quarters, "BMP"));
    XClient client(server.Name());

    ASSERT_TRUE(
        backend.SetWallpapers({ { monitors[0], red }, { monitors[1], quarters } }, WallpaperMode::Stretch));
    EXPECT_EQ(Mismatches(client.RootPixels(),
                  [](int x, int y) -> std::optional<QRgb> {
                      if (QRect(0, 0, 200, 150).contains(x, y))
                          return (x % 199 && y % 149) ? qRgb(255, 0, 0) : std::optional<QRgb> {};
                      if (QRect(200, 20, 120, 100).contains(x, y))
                          return std::nullopt; // checked at its centre below
                      return qRgb(0, 0, 0);
                  }),
        0)
        << "the left picture fills its monitor and nothing outside the monitors";
    const QImage root = client.RootPixels();
    // The stretched quarters picture: each quarter's middle on the right monitor.
    EXPECT_EQ(root.pixel(230, 45) & 0xffffff, Quarters[0][0] & 0xffffff);
    EXPECT_EQ(root.pixel(290, 45) & 0xffffff, Quarters[0][1] & 0xffffff);
    EXPECT_EQ(root.pixel(230, 95) & 0xffffff, Quarters[1][0] & 0xffffff);
    EXPECT_EQ(root.pixel(290, 95) & 0xffffff, Quarters[1][1] & 0xffffff);

    ASSERT_TRUE(
        backend.SetWallpapers({ { monitors[0], quarters }, { monitors[1], red } }, WallpaperMode::Center));
    const QImage swapped = client.RootPixels();
    // (260, 70) is 200 + 60, 20 + 50, the right monitor's centre, which the centred 16 x 16 red
    // picture covers.
    EXPECT_EQ(swapped.pixel(260, 70) & 0xffffff, qRgb(255, 0, 0) & 0xffffff) << "the right monitor's centre";
    // 40 x 30 centred on the 200 x 150 left monitor starts at (80, 60) and covers x 80..119, y
    // 60..89; (110, 85) is in its bottom-right quarter and (50, 50) lies outside.
    EXPECT_EQ(swapped.pixel(80, 60) & 0xffffff, Quarters[0][0] & 0xffffff) << "centred on the left monitor";
    EXPECT_EQ(swapped.pixel(110, 85) & 0xffffff, Quarters[1][1] & 0xffffff);
    EXPECT_EQ(swapped.pixel(50, 50) & 0xffffff, 0u) << "outside the centred picture";

    // A picture that cannot be read changes nothing.
    ASSERT_TRUE(TestFiles::WriteBytes(dir.filePath("broken.jpg"), "no picture"));
    // One unreadable picture makes the whole call fail, and the root keeps the swapped pixels
    // rather than a half-updated screen.
    EXPECT_FALSE(backend.SetWallpapers(
        { { monitors[0], red }, { monitors[1], dir.filePath("broken.jpg") } }, WallpaperMode::Center));
    EXPECT_EQ(client.RootPixels(), swapped);
}

TEST(X11RootPixmap, MirroredMonitorsOfDifferentSizesBothShowAPicture)
{
    PrivateXServer server(ScreenWidth, ScreenHeight, 24);
    if (server.Name().isEmpty())
        BDC_CANNOT_RUN("Xvfb is not installed or did not start; the X11 back end needs a real X server");
    // A wide monitor and a narrow one mirroring its left half, as a laptop
    // panel cloned onto a larger screen is; Xvfb's whole-screen monitor
    // holds both.
    const QRect wide(0, 0, ScreenWidth, ScreenHeight / 2), narrow(0, 0, ScreenWidth / 2, ScreenHeight / 2);
    // wide is 320 x 120 and narrow is its left half, both at the origin; the lower half of the
    // screen belongs to no monitor.
    for (const QRect& r : { wide, narrow }) {
        QStringList arguments { "-display", QString::fromLatin1(server.Name()), "--setmonitor",
            r == wide ? "wide" : "narrow", QString("%1/40x%2/30+0+0").arg(r.width()).arg(r.height()),
            "none" };
        ASSERT_EQ(QProcess::execute("xrandr", arguments), 0) << "xrandr from x11-xserver-utils";
    }
    QTemporaryDir dir;
    const QString red = dir.filePath("red.png"), blue = dir.filePath("blue.png");
    ASSERT_TRUE(TestFiles::WritePicture(red, 16, 16, Qt::red));
    ASSERT_TRUE(TestFiles::WritePicture(blue, 16, 16, Qt::blue));
    DesktopX11Backend backend(server.Name());
    XClient client(server.Name());
    // Pixels inside narrow must be onNarrow, the rest of wide onTheRestOfWide, and everything
    // below the monitors black.
    const auto expect = [&](QRgb onNarrow, QRgb onTheRestOfWide) {
        return Mismatches(client.RootPixels(), [&](int x, int y) -> std::optional<QRgb> {
            if (narrow.contains(x, y))
                return onNarrow;
            return wide.contains(x, y) ? onTheRestOfWide : qRgb(0, 0, 0);
        });
    };

    // One picture for all monitors: both show it, whole.
    ASSERT_TRUE(backend.SetWallpaper(red, WallpaperMode::Stretch));
    // With one picture for all, the wide monitor's right half must also be red, not left black
    // around the narrow one.
    EXPECT_EQ(expect(qRgb(255, 0, 0), qRgb(255, 0, 0)), 0) << "the wide monitor is filled, not half black";

    // A picture per monitor: each gets one, the wide one first.
    const std::vector<DesktopMonitor> monitors = backend.Monitors();
    ASSERT_EQ(monitors.size(), 2u);
    // The wide monitor is listed first, so it is given the first picture of the pair.
    EXPECT_EQ(monitors[0], (DesktopMonitor { "wide", wide }));
    EXPECT_EQ(monitors[1], (DesktopMonitor { "narrow", narrow }));
    ASSERT_TRUE(
        backend.SetWallpapers({ { monitors[0], red }, { monitors[1], blue } }, WallpaperMode::Stretch));
    // The narrow monitor shows blue over the part it shares with wide, and wide keeps red on the
    // rest.
    EXPECT_EQ(expect(qRgb(0, 0, 255), qRgb(255, 0, 0)), 0)
        << "the narrow monitor shows its own picture whole";
}
