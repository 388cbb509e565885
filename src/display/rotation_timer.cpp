#include "display/rotation_timer.h"

namespace {
bool IsMode(const QString& mode, int value)
{
    // Compared by numeric value, so an empty tag counts as 0.
    return mode.trimmed().toInt() == value;
}
} // namespace

RotationTimer::RotationTimer(Host& host, QObject* parent)
    : QObject(parent)
    , m_host(host)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(BusyIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RotationTimer::Tick);
}

void RotationTimer::SetTickState(std::int16_t state)
{
    m_tickState = state;
    // Start-up work or a skipped tick is due soon; neither needs to wait
    // for the idle pace.
    if (state != 0)
        Wake();
}

void RotationTimer::Start()
{
    m_timer.start(BusyIntervalMs);
}

void RotationTimer::Wake()
{
    if (!m_running && m_timer.isActive() && m_timer.interval() != BusyIntervalMs)
        m_timer.start(BusyIntervalMs);
}

void RotationTimer::Tick()
{
    if (m_running)
        return;
    m_running = true;
    // The timer rests while a step runs: the step gives the event loop
    // turns inside a transition or a pause, and a 1 ms timer would wake
    // those loops a thousand times a second for nothing.
    const bool wasActive = m_timer.isActive();
    m_timer.stop();

    bool busy = false;
    const QString mode = m_host.DisplayMode();
    if (m_tickState == 1) {
        if (IsMode(mode, 3)) {
            m_tickState = 0;
        } else if (IsMode(mode, 0)) {
            m_host.SetBusyCursor(true);
            m_host.ResetScrollRange();
        }
        if (!IsMode(mode, 4)) {
            m_host.UpdateScreenSaverButtons();
            m_host.DrawPreview();
            m_tickState = 0;
            m_host.SetBusyCursor(false);
        }
        busy = true;
    } else if (m_tickState == 2) {
        m_tickState = 0;
        busy = true;
    } else if (!IsMode(mode, 4)) {
        const bool slide = m_host.PlayNextSlide();
        const bool music = m_host.PlayMusicTick();
        busy = slide || music;
    }

    m_running = false;
    if (wasActive)
        m_timer.start(busy || m_tickState != 0 ? BusyIntervalMs : IdleIntervalMs);
}
