#include "platform/x11_shared_image.h"

#include "platform/x11_error_trap.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

// Xlib after Qt: its Bool, Status and None macros clash with Qt's names.
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/shm.h>

namespace {

// Only a server reached through a local socket can map this process's
// memory; one reached over the network answers the request with an error or
// not at all.
bool IsLocal(Display* display)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    return getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr*>(&address), &length) == 0
        && address.ss_family == AF_UNIX;
}

// The default screen holds RGB32 pixels as they are: 24-bit TrueColor in
// 32-bit words of this machine's byte order.
bool TakesRgb32(Display* display)
{
    const int screen = DefaultScreen(display);
    const Visual* visual = DefaultVisual(display, screen);
    if (DefaultDepth(display, screen) != 24 || visual->c_class != TrueColor || visual->red_mask != 0xff0000
        || visual->green_mask != 0xff00 || visual->blue_mask != 0xff)
        return false;
    const int hostOrder = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? LSBFirst : MSBFirst;
    if (ImageByteOrder(display) != hostOrder)
        return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool words = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == 24)
            words = formats[i].bits_per_pixel == 32 && formats[i].scanline_pad == 32;
    if (formats)
        XFree(formats);
    return words;
}

// Passing a descriptor needs version 1.2 of the extension.
bool TakesDescriptors(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return false;
    xcb_shm_query_version_reply_t* version
        = xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr);
    const bool ok = version
        && (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
    std::free(version);
    return ok;
}

} // namespace

X11SharedImage::X11SharedImage(Display* display, QSize size)
    : m_display(display)
    , m_size(size)
{
    if (!display || size.isEmpty() || !IsLocal(display) || !TakesRgb32(display))
        return;
    xcb_connection_t* connection = XGetXCBConnection(display);
    if (!TakesDescriptors(connection))
        return;
    m_bytes = static_cast<std::size_t>(size.width()) * 4 * static_cast<std::size_t>(size.height());
    const int fd = memfd_create("backdropcycle-root", MFD_CLOEXEC);
    if (fd < 0)
        return;
    if (ftruncate(fd, static_cast<off_t>(m_bytes)) != 0) {
        close(fd);
        return;
    }
    // Every page is touched once drawn; taking them in one call is cheaper
    // than a fault per page.
    void* pixels = mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return;
    }
    m_pixels = static_cast<unsigned char*>(pixels);
    // The request hands the descriptor over and closes it on this side.
    const xcb_shm_seg_t segment = xcb_generate_id(connection);
    X11ErrorTrap trap(display);
    xcb_shm_attach_fd(connection, segment, fd, 1);
    if (trap.Check())
        m_segment = segment;
    else
        Release();
}

X11SharedImage::~X11SharedImage()
{
    Release();
}

void X11SharedImage::Release()
{
    if (m_segment != 0) {
        xcb_shm_detach(XGetXCBConnection(m_display), m_segment);
        // The server lets go before this process ends or keeps its
        // resources for the desktop.
        XSync(m_display, False);
        m_segment = 0;
    }
    if (m_pixels) {
        munmap(m_pixels, m_bytes);
        m_pixels = nullptr;
    }
}

QImage X11SharedImage::Image() const
{
    if (!IsShared())
        return {};
    return QImage(m_pixels, m_size.width(), m_size.height(), m_size.width() * 4, QImage::Format_RGB32);
}

bool X11SharedImage::Holds(const QImage& picture) const
{
    return IsShared() && picture.constBits() == m_pixels && picture.size() == m_size
        && picture.format() == QImage::Format_RGB32;
}

void X11SharedImage::Put(unsigned long drawable) const
{
    xcb_connection_t* connection = XGetXCBConnection(m_display);
    const Drawable target = drawable;
    const GC gc = XCreateGC(m_display, target, 0, nullptr);
    XFlush(m_display);
    const auto width = static_cast<std::uint16_t>(m_size.width());
    const auto height = static_cast<std::uint16_t>(m_size.height());
    xcb_shm_put_image(connection, static_cast<xcb_drawable_t>(target),
        static_cast<xcb_gcontext_t>(XGContextFromGC(gc)), width, height, 0, 0, width, height, 0, 0, 24,
        XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment, 0);
    xcb_flush(connection);
    XFreeGC(m_display, gc);
}
