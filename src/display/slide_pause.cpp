#include "display/slide_pause.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>

SlidePause::SlidePause(std::function<QString()> interval)
    : m_interval(std::move(interval))
{
}

std::optional<qint64> SlidePause::IntervalMs(const QString& text)
{
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds))
        return std::nullopt;
    // About 23 days at most: beyond that a timer cannot count.
    return static_cast<qint64>(std::llround(std::clamp(seconds, -1.0, 2.0e6) * 1000.0));
}

bool SlidePause::Pause()
{
    const std::optional<qint64> ms = IntervalMs(m_interval());
    if (!ms)
        return false;
    WaitMs(*ms);
    return true;
}

void SlidePause::WaitMs(qint64 ms)
{
    if (ms <= 0)
        return;
    // One sleep in the event loop until the deadline: the timer uses the
    // monotonic clock, and nothing spins meanwhile. Each wait has its own
    // loop and timer, so a wait started inside it cannot end it early.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(std::chrono::milliseconds(ms));
    m_loops.push_back(&loop);
    loop.exec();
    m_loops.erase(std::find(m_loops.begin(), m_loops.end(), &loop));
}

void SlidePause::Cancel()
{
    for (QEventLoop* loop : m_loops)
        loop->quit();
}
