// A screen-sized picture in memory that the X server reads in place
// (MIT-SHM): a 1920 x 1080 background then does not travel through the
// connection, which would copy its 8 MB into the socket and out again. The
// memory goes to the server as a file descriptor, so no named segment is
// left behind when the process is killed. Only a server on this machine
// that offers the extension takes it; elsewhere IsShared() is false and the
// caller sends the pixels the usual way.
#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>

struct _XDisplay;

class X11SharedImage {
public:
    // Pixels of the default screen's layout when it is 24-bit TrueColor in
    // 32-bit words, which is what RGB32 is.
    X11SharedImage(_XDisplay* display, QSize size);
    ~X11SharedImage();
    X11SharedImage(const X11SharedImage&) = delete;
    X11SharedImage& operator=(const X11SharedImage&) = delete;

    bool IsShared() const { return m_segment != 0; }
    // The shared pixels as RGB32, black to begin with; null when not shared.
    // Drawing into it is drawing what the server will read.
    QImage Image() const;
    // True when picture draws on these very pixels.
    bool Holds(const QImage& picture) const;
    // Copies the pixels into the drawable (of the image's size and the
    // screen's depth). The caller waits for the server before reusing them.
    void Put(unsigned long drawable) const;

private:
    void Release();

    _XDisplay* m_display;
    QSize m_size;
    unsigned char* m_pixels = nullptr;
    std::size_t m_bytes = 0;
    unsigned int m_segment = 0; // the server's name for the memory; 0 when none
};
