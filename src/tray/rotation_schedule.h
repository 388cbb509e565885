// When the tray's next rotation step falls due. Times are wall-clock
// milliseconds since the epoch, handed in by the caller, so the rules can be
// tried without waiting.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <optional>

class RotationSchedule {
public:
    explicit RotationSchedule(qint64 now)
        : m_lastStep(now)
    {
    }

    // Seconds between steps, 0 for none. A new interval counts from the last
    // step, so one that has already passed falls due at once.
    void SetInterval(std::uint32_t seconds) { m_intervalSeconds = seconds; }
    std::uint32_t Interval() const { return m_intervalSeconds; }
    // How many milliseconds a second of the interval lasts: 1000, except in
    // the soak benchmark, which runs a thousand steps in minutes.
    void SetSecondMs(qint64 ms) { m_secondMs = ms; }

    // A step was taken now: by the timer, from the menu or by another
    // process. The next one is a whole interval away, however late this one
    // came, so a machine that slept through many intervals steps once.
    void StepTaken(qint64 now) { m_lastStep = now; }

    void Pause() { m_paused = true; }
    // The interval starts again on resuming.
    void Resume(qint64 now);
    bool Paused() const { return m_paused; }

    // The clock was set: a last step that now lies in the future is taken
    // as just now, so setting the clock back never stops the rotation.
    void ClockChanged(qint64 now);

    // When the next step falls due; nothing while paused or off.
    std::optional<qint64> NextDue() const;
    bool IsDue(qint64 now) const;

private:
    qint64 m_lastStep;
    std::uint32_t m_intervalSeconds = 0;
    qint64 m_secondMs = 1000;
    bool m_paused = false;
};
