/*
 * Drives the tray's rotation. Step orders queue and run one at a time through the step hook; after
 * each one the schedule counts from that moment and the wall-clock timer is set for the next due
 * time. The timer stays stopped while a step runs, and Arm does nothing until StepEnded clears the
 * running flag. Changes to the store on disk are read back through the hooks: a new interval
 * applies at once, and a changed current picture counts as a step another process took.
 */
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
    // The interval is read before the log-on step, so the step's end arms the timer with the
    // stored interval.
    Request({});
}

void TrayService::NextWallpaper()
{
    Request({});
}

void TrayService::PreviousWallpaper()
{
    Request({ { RotationRequest::Kind::Previous, {} }, false });
}

void TrayService::SkipCurrent()
{
    // A default request with untickCurrent set: the current picture leaves the selection, then the
    // step is taken.
    Request({ {}, true });
}

void TrayService::Request(const StepOrder& order, StepDone done)
{
    // Orders wait behind a running step; only an idle service starts one at once.
    m_pending.push_back({ order, std::move(done) });
    if (!m_stepRunning)
        RunNextPending();
}

void TrayService::RunNextPending()
{
    if (m_pending.empty())
        return;
    Pending next = std::move(m_pending.front());
    m_pending.pop_front();
    m_stepRunning = true;
    // The timer waits while a step runs; the step's end sets it again.
    m_timer.Stop();
    StepDone done = std::move(next.done);
    // The hook may call back at once or later; either way StepEnded runs next and starts the
    // following order, if there is one.
    m_hooks.step(next.order, [this, done](const RotationStepResult& result) { StepEnded(result, done); });
}

void TrayService::StepEnded(const RotationStepResult& result, const StepDone& done)
{
    m_stepRunning = false;
    // The step's own picture is recorded, so the store change it causes is not taken for another
    // process's step.
    m_lastSeenImage = m_hooks.currentImage();
    m_schedule.StepTaken(m_hooks.now());
    Arm();
    if (done)
        done(result);
    emit StateMayHaveChanged();
    RunNextPending();
}

void TrayService::SetPaused(bool paused)
{
    // Asking for the state already in force does nothing and emits no signal.
    if (paused == m_schedule.Paused())
        return;
    if (paused)
        m_schedule.Pause();
    else
        m_schedule.Resume(m_hooks.now());
    Arm();
    emit PausedChanged(paused);
}

void TrayService::SetStoredInterval(std::uint32_t seconds, std::function<void()> done)
{
    m_hooks.storeInterval(seconds, [this, done = std::move(done)] {
        // Once stored, the interval is read back the same way a change on disk would be.
        StoreChanged();
        if (done)
            done();
    });
}

void TrayService::StoreChanged()
{
    ReadInterval();
    const QString image = m_hooks.currentImage();
    // A current picture different from the last one seen means another process stepped, so the
    // interval counts from now.
    if (image != m_lastSeenImage) {
        m_lastSeenImage = image;
        m_schedule.StepTaken(m_hooks.now());
    }
    Arm();
    emit StateMayHaveChanged();
}

void TrayService::Arm()
{
    // While a step runs the timer stays stopped; StepEnded arms it.
    if (m_stepRunning)
        return;
    if (const std::optional<qint64> due = m_schedule.NextDue())
        m_timer.Start(*due);
    else
        m_timer.Stop();
}

void TrayService::OnDue()
{
    // The timer may fire a little early by our clock; it is then set again.
    if (m_schedule.IsDue(m_hooks.now()))
        Request({});
    else
        Arm();
}

void TrayService::OnClockChanged()
{
    // The schedule first pulls a last step that now lies in the future back to now; the due check
    // then runs unless a step is running.
    m_schedule.ClockChanged(m_hooks.now());
    if (!m_stepRunning)
        OnDue();
}

void TrayService::ReadInterval()
{
    m_storedInterval = m_hooks.storedInterval();
    // Effective may raise very short values; only a change in the effective interval is applied
    // and announced.
    const std::uint32_t seconds = RotationInterval::Effective(m_storedInterval);
    if (seconds == m_schedule.Interval())
        return;
    m_schedule.SetInterval(seconds);
    emit IntervalChanged(seconds);
    // Only a change to zero emits this; a zero read at the start equals the schedule's initial
    // interval and returns above.
    if (seconds == 0)
        emit SwitchedOff();
}
