#include "display/show_timer.h"

ShowTimer::ShowTimer(Steps steps, QObject* parent)
    : QObject(parent)
    , m_steps(std::move(steps))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(BusyIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ShowTimer::Tick);
}

void ShowTimer::SetState(TickState state)
{
    m_state = state;
    // Start-up work or a skipped tick is due soon; neither needs to wait
    // for the idle pace.
    if (state != TickState::RunSteps)
        Wake();
}

void ShowTimer::Start()
{
    m_timer.start(BusyIntervalMs);
}

void ShowTimer::Wake()
{
    if (!m_running && m_timer.isActive() && m_timer.interval() != BusyIntervalMs)
        m_timer.start(BusyIntervalMs);
}

void ShowTimer::FinishStartUp(DisplayMode mode)
{
    if (mode == DisplayMode::FullScreen) {
        m_state = TickState::RunSteps;
    } else if (mode == DisplayMode::Normal) {
        m_steps.setBusyCursor(true);
        m_steps.resetScrollRange();
    }
    // A log-on run ends before its window shows anything.
    if (mode == DisplayMode::Logon)
        return;
    m_steps.showPreview();
    m_state = TickState::RunSteps;
    m_steps.setBusyCursor(false);
}

void ShowTimer::Tick()
{
    if (m_running)
        return;
    m_running = true;
    // The timer rests while a step runs: the step gives the event loop
    // turns inside a transition or a pause, and a 1 ms timer would wake
    // those loops a thousand times a second for nothing.
    const bool wasActive = m_timer.isActive();
    m_timer.stop();

    bool busy = true;
    const DisplayMode mode = m_steps.displayMode();
    switch (m_state) {
    case TickState::FinishStartUp:
        FinishStartUp(mode);
        break;
    case TickState::SkipOne:
        m_state = TickState::RunSteps;
        break;
    case TickState::RunSteps:
        busy = false;
        if (mode != DisplayMode::Logon) {
            const bool slide = m_steps.playNextSlide();
            const bool music = m_steps.playMusicTick();
            busy = slide || music;
        }
        break;
    }

    m_running = false;
    if (wasActive)
        m_timer.start(busy || m_state != TickState::RunSteps ? BusyIntervalMs : IdleIntervalMs);
}
