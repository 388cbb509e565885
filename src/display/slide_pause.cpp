#include "display/slide_pause.h"

#include "core/event_loop_turns.h"

#include <algorithm>
#include <cmath>

SlidePause::SlidePause(EventLoopTurns& turns, std::function<QString()> interval)
    : m_turns(turns)
    , m_interval(std::move(interval))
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
    // The monotonic clock decides, so a pause across midnight ends too.
    m_turns.WaitMs(ms, this);
}

void SlidePause::Cancel()
{
    m_turns.EndWaits(this);
}

bool SlidePause::IsPausing() const
{
    return m_turns.IsWaiting(this);
}
