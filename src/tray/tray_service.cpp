#include "tray/tray_service.h"

#include "core/rotation_interval.h"
#include "platform/system/wall_clock_timer.h"

TrayService::TrayService(Hooks hooks, WallClockTimer& timer, QObject* parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
    , m_timer(timer)
    , m_schedule(m_hooks.now())
{
    m_schedule.SetSecondMs(m_hooks.secondMs);
    connect(&m_timer, &WallClockTimer::Due, this, &TrayService::OnDue);
    connect(&m_timer, &WallClockTimer::ClockChanged, this, &TrayService::OnClockChanged);
}

void TrayService::Start()
{
    ReadInterval();
    Step();
}

void TrayService::NextWallpaper()
{
    Step();
}

void TrayService::SetPaused(bool paused)
{
    if (paused == m_schedule.Paused())
        return;
    if (paused)
        m_schedule.Pause();
    else
        m_schedule.Resume(m_hooks.now());
    Arm();
    emit PausedChanged(paused);
}

void TrayService::StoreChanged()
{
    ReadInterval();
    const QString image = m_hooks.currentImage();
    if (image != m_lastSeenImage) {
        m_lastSeenImage = image;
        m_schedule.StepTaken(m_hooks.now());
    }
    Arm();
}

void TrayService::Step()
{
    m_hooks.step();
    m_lastSeenImage = m_hooks.currentImage();
    m_schedule.StepTaken(m_hooks.now());
    Arm();
}

void TrayService::Arm()
{
    if (const std::optional<qint64> due = m_schedule.NextDue())
        m_timer.Start(*due);
    else
        m_timer.Stop();
}

void TrayService::OnDue()
{
    // The timer may fire a little early by our clock; it is then set again.
    if (m_schedule.IsDue(m_hooks.now()))
        Step();
    else
        Arm();
}

void TrayService::OnClockChanged()
{
    m_schedule.ClockChanged(m_hooks.now());
    OnDue();
}

void TrayService::ReadInterval()
{
    const std::uint32_t seconds = RotationInterval::Effective(m_hooks.storedInterval());
    if (seconds == m_schedule.Interval())
        return;
    m_schedule.SetInterval(seconds);
    emit IntervalChanged(seconds);
    if (seconds == 0)
        emit SwitchedOff();
}
