#include "platform/desktop/x11_shared_image.h"

#include "platform/desktop/x11_error_trap.h"

#include <algorithm>
#include <cerrno>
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
    if (!display || size.isEmpty() || size.width() > 32767 || size.height() > 32767 || !IsLocal(display)
        || !TakesRgb32(display) || !TakesDescriptors(XGetXCBConnection(display)))
        return;
    m_fd = memfd_create("backdropcycle-root", MFD_CLOEXEC);
    if (m_fd >= 0 && ftruncate(m_fd, static_cast<off_t>(size.width()) * 4 * size.height()) != 0) {
        close(m_fd);
        m_fd = -1;
    }
}

X11SharedImage::~X11SharedImage()
{
    if (m_fd >= 0)
        close(m_fd);
    if (m_gc != 0)
        xcb_free_gc(XGetXCBConnection(m_display), static_cast<xcb_gcontext_t>(m_gc));
    if (m_segment != 0) {
        xcb_shm_detach(XGetXCBConnection(m_display), m_segment);
        // The server lets go before this process ends or keeps its
        // resources for the desktop.
        XSync(m_display, False);
    }
}

bool X11SharedImage::Write(const QImage& rows, int top)
{
    if (m_fd < 0 || rows.format() != QImage::Format_RGB32 || rows.width() != m_size.width() || top < 0
        || top + rows.height() > m_size.height())
        return false;
    const qsizetype rowBytes = static_cast<qsizetype>(m_size.width()) * 4;
    // Rows that follow each other in memory go in one write.
    const int together = rows.bytesPerLine() == rowBytes ? rows.height() : 1;
    for (int y = 0; y < rows.height(); y += together) {
        const char* from = reinterpret_cast<const char*>(rows.constScanLine(y));
        qsizetype left = rowBytes * std::min(together, rows.height() - y);
        off_t at = static_cast<off_t>(top + y) * rowBytes;
        while (left > 0) {
            const ssize_t written = pwrite(m_fd, from, static_cast<size_t>(left), at);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            from += written;
            left -= written;
            at += written;
        }
    }
    return true;
}

bool X11SharedImage::Attach()
{
    if (m_fd < 0)
        return false;
    // The request carries a descriptor to the server and closes it here;
    // this one stays for writing.
    const int handed = fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (handed < 0)
        return false;
    xcb_connection_t* connection = XGetXCBConnection(m_display);
    X11ErrorTrap trap(m_display);
    const xcb_shm_seg_t segment = xcb_generate_id(connection);
    xcb_shm_attach_fd(connection, segment, handed, 1);
    if (!trap.Check())
        return false;
    m_segment = segment;
    return true;
}

void X11SharedImage::Put(unsigned long drawable, int top, int count)
{
    if (m_segment == 0)
        return;
    xcb_connection_t* connection = XGetXCBConnection(m_display);
    if (m_gc == 0) {
        m_gc = xcb_generate_id(connection);
        xcb_create_gc(
            connection, static_cast<xcb_gcontext_t>(m_gc), static_cast<xcb_drawable_t>(drawable), 0, nullptr);
    }
    const auto width = static_cast<std::uint16_t>(m_size.width());
    xcb_shm_put_image(connection, static_cast<xcb_drawable_t>(drawable), static_cast<xcb_gcontext_t>(m_gc),
        width, static_cast<std::uint16_t>(m_size.height()), 0, static_cast<std::uint16_t>(top), width,
        static_cast<std::uint16_t>(count), 0, static_cast<std::int16_t>(top), 24, XCB_IMAGE_FORMAT_Z_PIXMAP,
        0, m_segment, 0);
    xcb_flush(connection);
}
