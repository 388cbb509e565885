// Sets the background of a plain X11 root window the way root setters agree
// on: a pixmap that outlives the process, named in _XROOTPMAP_ID and
// ESETROOT_PMAP_ID so that pseudo-transparent programs and the next setter
// find it.
#pragma once

#include "platform/desktop/x11_monitors.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <functional>

struct _XDisplay;
class X11ScreenPicture;

class X11RootPixmap {
public:
    // Connects to the named display (empty: $DISPLAY).
    explicit X11RootPixmap(const QByteArray& displayName);
    ~X11RootPixmap();
    X11RootPixmap(const X11RootPixmap&) = delete;
    X11RootPixmap& operator=(const X11RootPixmap&) = delete;

    bool IsOpen() const { return m_display != nullptr; }
    // Size of the default screen's root window; empty when not connected.
    QSize RootSize() const;
    // The monitors the server reports; empty when it reports none.
    std::vector<X11Monitor> Monitors() const { return X11Monitors::Query(m_display); }

    // Puts picture (of RootSize()) into a new pixmap kept after this process
    // ends, makes it the root background, frees the pixmap of the previous
    // setter and points both atoms at the new one. True when the server took
    // every step.
    bool SetBackground(const QImage& picture);
    // The same for a picture drawn in bands: a server on this machine reads
    // them from memory shared with it, and no screen-sized copy is made here.
    bool SetBackground(const X11ScreenPicture& picture);

private:
    // Makes the pixmap, filled by put, and sets it as the background.
    bool SetBackground(const std::function<unsigned long()>& create);
    unsigned long CreatePixmap(const QImage& picture);
    unsigned long CreateSharedPixmap(const X11ScreenPicture& picture);
    void FreePreviousPixmap(unsigned long newPixmap);

    _XDisplay* m_display = nullptr;
};
