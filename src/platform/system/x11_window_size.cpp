/*
 * Asks the X server for another program's window size over a connection that each call opens and
 * closes.
 */
#include "platform/system/x11_window_size.h"

#include <X11/Xlib.h>

namespace X11WindowSize {

namespace {
// A window id that names nothing must not end the program.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

QSize Of(const QByteArray& displayName, unsigned long window)
{
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display)
        return {};
    // The handler that was in place before is saved so it can be put back once the request is
    // done.
    const auto previous = XSetErrorHandler(IgnoreError);
    XWindowAttributes attributes {};
    const Status ok = XGetWindowAttributes(display, window, &attributes);
    // XSync makes the server's error for a bad window arrive now, while IgnoreError is still
    // installed.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    // A zero Status means the attributes could not be read, and an empty QSize is returned.
    if (!ok)
        return {};
    return { attributes.width, attributes.height };
}

} // namespace X11WindowSize
