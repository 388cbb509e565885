/*
 * Asks a yes/no question again and again against a clock that callers can swap in, until it says
 * yes or the time runs out. SystemClock and an X connection probe are the real pieces.
 */
#include "platform/system/display_wait.h"

#include <QElapsedTimer>
#include <QThread>

#include <X11/Xlib.h>

namespace DisplayWait {

Clock SystemClock()
{
    // Held by a shared pointer so the returned lambda keeps the timer alive after this function
    // returns.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return { [started] { return started->elapsed(); },
        [](qint64 ms) { QThread::msleep(static_cast<unsigned long>(ms)); } };
}

bool WaitUntil(const std::function<bool()>& answers, qint64 timeoutMs, qint64 intervalMs, const Clock& clock)
{
    const qint64 start = clock.nowMs();
    for (;;) {
        if (answers())
            return true;
        const qint64 left = timeoutMs - (clock.nowMs() - start);
        if (left <= 0)
            return false;
        // The last sleep is cut to what is left: with a 60000 ms timeout, a 1000 ms interval and
        // 59500 ms gone, it sleeps 500 ms and asks once more before giving up.
        clock.sleepMs(std::min(intervalMs, left));
    }
}

bool X11DisplayAnswers(const QByteArray& name)
{
    // An empty name hands Xlib a null, so it reads DISPLAY itself.
    Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace DisplayWait
