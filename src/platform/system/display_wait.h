// Waiting for the X display at a log-on start: the session may start us
// before its display takes connections.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>

namespace DisplayWait {

// How long a start waits for the display, and how often it asks.
constexpr qint64 DefaultTimeoutMs = 60'000;
constexpr qint64 PollIntervalMs = 1'000;

// The clock the wait runs on; tests hand in one of their own.
struct Clock {
    std::function<qint64()> nowMs;
    std::function<void(qint64 ms)> sleepMs;
};
Clock SystemClock();

// Asks answers() at once and then every intervalMs until it says yes (true)
// or timeoutMs have passed since the first question (false).
bool WaitUntil(const std::function<bool()>& answers, qint64 timeoutMs, qint64 intervalMs, const Clock& clock);

// Whether the X display of that name (DISPLAY's value) takes a connection now.
bool X11DisplayAnswers(const QByteArray& name);

} // namespace DisplayWait
