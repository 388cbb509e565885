#include "platform/desktop/x11_root_pixmap.h"

#include "platform/desktop/x11_error_trap.h"
#include "platform/desktop/x11_root_picture.h"
#include "platform/desktop/x11_shared_image.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>

// Xlib after Qt: its Bool, Status and None macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

int ShiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

unsigned long ScaleChannel(int value, unsigned long mask)
{
    const unsigned long max = mask >> ShiftOf(mask);
    return ((static_cast<unsigned long>(value) * max + 127) / 255) << ShiftOf(mask);
}

// The Pixmap held in a root window property, or 0.
Pixmap ReadPixmapProperty(Display* display, Window root, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    Pixmap pixmap = 0;
    if (XGetWindowProperty(
            display, root, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &remaining, &data)
            == Success
        && data) {
        if (type == XA_PIXMAP && format == 32 && count == 1)
            pixmap = *reinterpret_cast<Pixmap*>(data);
        XFree(data);
    }
    return pixmap;
}

} // namespace

X11RootPixmap::X11RootPixmap(const QByteArray& displayName)
    : m_display(XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData()))
{
}

X11RootPixmap::~X11RootPixmap()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QSize X11RootPixmap::RootSize() const
{
    if (!m_display)
        return {};
    const int screen = DefaultScreen(m_display);
    return { DisplayWidth(m_display, screen), DisplayHeight(m_display, screen) };
}

unsigned long X11RootPixmap::CreatePixmap(const QImage& picture)
{
    if (picture.isNull())
        return 0;
    Display* display = m_display;
    const int screen = DefaultScreen(display);
    // The pixels through shared memory where the server takes them.
    X11SharedImage shared(display, picture.size());
    X11ErrorTrap trap(display);
    if (shared.IsShared() && shared.Write(picture.convertToFormat(QImage::Format_RGB32), 0)
        && shared.Attach()) {
        const Pixmap pixmap = XCreatePixmap(display, RootWindow(display, screen),
            static_cast<unsigned>(picture.width()), static_cast<unsigned>(picture.height()),
            static_cast<unsigned>(DefaultDepth(display, screen)));
        shared.Put(pixmap, 0, picture.height());
        // Waits for the copy: the memory goes when this returns.
        if (trap.Check())
            return pixmap;
        XFreePixmap(display, pixmap);
    }
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    if (visual->c_class != TrueColor && visual->c_class != DirectColor)
        return 0;

    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    XImage* ximage = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
        static_cast<unsigned>(image.width()), static_cast<unsigned>(image.height()), 32, 0);
    if (!ximage)
        return 0;

    // 0x00RRGGBB words in host order are exactly a 24-bit TrueColor ZPixmap
    // of 32 bits per pixel; Xlib swaps the bytes if the server wants another order.
    const bool direct = ximage->bits_per_pixel == 32 && visual->red_mask == 0xff0000
        && visual->green_mask == 0xff00 && visual->blue_mask == 0xff;
    if (direct) {
        // XPutImage only reads the pixels (a byte swap goes to a buffer of its
        // own), so the picture is sent without a copy.
        ximage->data = const_cast<char*>(reinterpret_cast<const char*>(image.constBits()));
        ximage->bytes_per_line = static_cast<int>(image.bytesPerLine());
        ximage->byte_order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? LSBFirst : MSBFirst;
    } else {
        ximage->data
            = static_cast<char*>(std::malloc(static_cast<size_t>(ximage->bytes_per_line) * image.height()));
        if (!ximage->data) {
            XDestroyImage(ximage);
            return 0;
        }
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = line[x];
                XPutPixel(ximage, x, y,
                    ScaleChannel(qRed(c), visual->red_mask) | ScaleChannel(qGreen(c), visual->green_mask)
                        | ScaleChannel(qBlue(c), visual->blue_mask));
            }
        }
    }

    const Window root = RootWindow(display, screen);
    const Pixmap pixmap = XCreatePixmap(display, root, static_cast<unsigned>(image.width()),
        static_cast<unsigned>(image.height()), static_cast<unsigned>(depth));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    // Xlib splits a request larger than the server's limit into bands itself.
    XPutImage(display, pixmap, gc, ximage, 0, 0, 0, 0, static_cast<unsigned>(image.width()),
        static_cast<unsigned>(image.height()));
    XFreeGC(display, gc);
    if (direct)
        ximage->data = nullptr; // the pixels belong to the QImage
    XDestroyImage(ximage);
    return pixmap;
}

void X11RootPixmap::FreePreviousPixmap(unsigned long newPixmap)
{
    Display* display = m_display;
    const Window root = DefaultRootWindow(display);
    const Atom rootAtom = XInternAtom(display, "_XROOTPMAP_ID", True);
    const Atom esetrootAtom = XInternAtom(display, "ESETROOT_PMAP_ID", True);
    if (rootAtom == 0 || esetrootAtom == 0)
        return;
    // A setter that names the same pixmap in both atoms kept it with
    // RetainPermanent; ending that client is the only way to free it. Any
    // other pixmap belongs to a client that is still running and frees its own.
    const Pixmap previous = ReadPixmapProperty(display, root, rootAtom);
    if (previous != 0 && previous != newPixmap && previous == ReadPixmapProperty(display, root, esetrootAtom))
        XKillClient(display, previous);
}

unsigned long X11RootPixmap::CreateSharedPixmap(const X11ScreenPicture& picture)
{
    Display* display = m_display;
    const QSize size = picture.Size();
    X11SharedImage shared(display, size);
    if (!shared.IsShared() || !shared.Attach())
        return CreatePixmap(picture.Whole());
    const int screen = DefaultScreen(display);
    const Pixmap pixmap
        = XCreatePixmap(display, RootWindow(display, screen), static_cast<unsigned>(size.width()),
            static_cast<unsigned>(size.height()), static_cast<unsigned>(DefaultDepth(display, screen)));
    // A band small enough to stay in the cache between drawing and writing.
    // The server copies each band while the next one is drawn.
    constexpr int BandBytes = 256 * 1024;
    QImage band(
        size.width(), std::clamp(BandBytes / (size.width() * 4), 1, size.height()), QImage::Format_RGB32);
    for (int top = 0; !band.isNull() && top < size.height(); top += band.height()) {
        if (top + band.height() > size.height())
            band = band.copy(0, 0, band.width(), size.height() - top);
        // The file changed while it was read: nothing of it goes on the desktop.
        if (!picture.DrawBand(band, top)) {
            XFreePixmap(display, pixmap);
            return 0;
        }
        if (!shared.Write(band, top))
            band = QImage();
        else
            shared.Put(pixmap, top, band.height());
    }
    if (band.isNull()) {
        XFreePixmap(display, pixmap);
        return CreatePixmap(picture.Whole());
    }
    return pixmap;
}

bool X11RootPixmap::SetBackground(const QImage& picture)
{
    if (!m_display || picture.isNull() || picture.size() != RootSize())
        return false;
    return SetBackground([&] { return CreatePixmap(picture); });
}

bool X11RootPixmap::SetBackground(const X11ScreenPicture& picture)
{
    if (!m_display || picture.Size() != RootSize())
        return false;
    return SetBackground([&] { return CreateSharedPixmap(picture); });
}

bool X11RootPixmap::SetBackground(const std::function<unsigned long()>& create)
{
    Display* display = m_display;
    const Window root = DefaultRootWindow(display);
    X11ErrorTrap trap(display);

    const Pixmap pixmap = create();
    if (pixmap == 0 || !trap.Check()) {
        if (pixmap != 0)
            XFreePixmap(display, pixmap);
        trap.Check();
        return false;
    }
    XSetWindowBackgroundPixmap(display, root, pixmap);
    XClearWindow(display, root);
    if (!trap.Check()) {
        XFreePixmap(display, pixmap);
        trap.Check();
        return false;
    }

    // The previous owner may already be gone; a failed kill changes nothing.
    FreePreviousPixmap(pixmap);
    trap.Check();

    const Atom rootAtom = XInternAtom(display, "_XROOTPMAP_ID", False);
    const Atom esetrootAtom = XInternAtom(display, "ESETROOT_PMAP_ID", False);
    const auto* data = reinterpret_cast<const unsigned char*>(&pixmap);
    XChangeProperty(display, root, rootAtom, XA_PIXMAP, 32, PropModeReplace, data, 1);
    XChangeProperty(display, root, esetrootAtom, XA_PIXMAP, 32, PropModeReplace, data, 1);
    // The pixmap must outlive this connection: it is the desktop now.
    XSetCloseDownMode(display, RetainPermanent);
    return trap.Check();
}
