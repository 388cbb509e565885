/*
 * Resuming restarts the interval, a clock set back pulls the last step to now, and a step is due
 * one interval after the last.
 */
#include "tray/rotation_schedule.h"

void RotationSchedule::Resume(qint64 now)
{
    m_paused = false;
    m_lastStep = now;
}

void RotationSchedule::ClockChanged(qint64 now)
{
    if (m_lastStep > now)
        m_lastStep = now;
}

std::optional<qint64> RotationSchedule::NextDue() const
{
    // An interval of zero means the rotation is off.
    if (m_paused || m_intervalSeconds == 0)
        return std::nullopt;
    return m_lastStep + static_cast<qint64>(m_intervalSeconds) * m_secondMs;
}

bool RotationSchedule::IsDue(qint64 now) const
{
    const std::optional<qint64> due = NextDue();
    return due && now >= *due;
}
