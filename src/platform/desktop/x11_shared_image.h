// A screen-sized picture in memory that the X server reads in place
// (MIT-SHM): a 1920 x 1080 background then does not travel through the
// connection, which would copy its 8 MB into the socket and out again. The
// memory is a file written with plain writes (cheaper than mapping fresh
// pages and filling them) and goes to the server as a file descriptor, so
// nothing named is left behind when the process is killed. Only a server on
// this machine that offers the extension takes it; elsewhere IsShared() is
// false and the caller sends the pixels the usual way.
#pragma once

#include <QImage>
#include <QSize>

struct _XDisplay;

class X11SharedImage {
public:
    // Pixels of the default screen's layout when it is 24-bit TrueColor in
    // 32-bit words, which is what RGB32 is.
    X11SharedImage(_XDisplay* display, QSize size);
    ~X11SharedImage();
    X11SharedImage(const X11SharedImage&) = delete;
    X11SharedImage& operator=(const X11SharedImage&) = delete;

    bool IsShared() const { return m_fd >= 0 || m_segment != 0; }
    // Stores rows (RGB32, the image's width) from row top on; false when
    // the memory could not take them.
    bool Write(const QImage& rows, int top);
    // Hands the memory to the server, which maps it; later writes reach it
    // too. False when the server refused it.
    bool Attach();
    // Has the server copy rows top to top + count (as written by then) to
    // the same place of the drawable, of the image's size and the screen's
    // depth. Sent at once, so the server copies while the next rows are
    // drawn; the caller waits for it and checks for errors.
    void Put(unsigned long drawable, int top, int count);

private:
    _XDisplay* m_display;
    QSize m_size;
    int m_fd = -1;
    unsigned int m_segment = 0; // the server's name for the memory; 0 when none
    unsigned long m_gc = 0; // the server's drawing context for the copies
};
