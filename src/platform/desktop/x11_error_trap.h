// Xlib's default error handler ends the process; a request that fails here
// must only make the call fail. Requests are synchronised before the flag
// is read.
#pragma once

struct _XDisplay;

class X11ErrorTrap {
public:
    explicit X11ErrorTrap(_XDisplay* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server to answer everything sent so far; true when no
    // request failed since the last check.
    bool Check();

private:
    _XDisplay* m_display;
    // The handler in force before, kept without Xlib's types in this header.
    void (*m_previous)() = nullptr;
};
