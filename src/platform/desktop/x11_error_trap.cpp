/*
 * Swaps in a handler that only records the last X error code; Check syncs, then reads and clears
 * that code, and the destructor puts back the earlier handler.
 */
#include "platform/desktop/x11_error_trap.h"

#include <X11/Xlib.h>

namespace {

int g_lastError = 0;

int RecordError(Display*, XErrorEvent* event)
{
    g_lastError = event->error_code;
    return 0;
}

} // namespace

X11ErrorTrap::X11ErrorTrap(Display* display)
    : m_display(display)
{
    // Errors from requests sent before the trap are delivered now, under the old handler.
    XSync(m_display, False);
    g_lastError = 0;
    m_previous = reinterpret_cast<void (*)()>(XSetErrorHandler(RecordError));
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previous));
}

bool X11ErrorTrap::Check()
{
    XSync(m_display, False);
    const bool ok = g_lastError == 0;
    g_lastError = 0;
    return ok;
}
