// The size of another program's X11 window (a screen-saver host's), which
// Qt does not know for a window it did not make.
#pragma once

#include <QByteArray>
#include <QSize>

namespace X11WindowSize {
// Empty when the display or the window cannot be reached.
QSize Of(const QByteArray& displayName, unsigned long window);
} // namespace X11WindowSize
