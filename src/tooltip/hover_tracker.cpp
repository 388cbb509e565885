/*
 * A four-phase machine driven by the mouse calls and two single-shot timers. The delay timer takes
 * Resting to Up and emits ShowTip, and the visible timer takes Up to Spent and emits HideTip. Only
 * MouseLeft returns to Outside, which is what lets the tip show again.
 */
#include "tooltip/hover_tracker.h"

#include <algorithm>

HoverTracker::HoverTracker(QObject* parent)
    : QObject(parent)
{
    m_delayTimer.setSingleShot(true);
    m_visibleTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &HoverTracker::Rested);
    connect(&m_visibleTimer, &QTimer::timeout, this, &HoverTracker::VisibleTimeOver);
}

void HoverTracker::SetDelayTime(int ms)
{
    // Negative times are clamped to 0, so the timer fires on the next pass of the event loop.
    m_delayTimer.setInterval(std::max(0, ms));
}

void HoverTracker::SetVisibleTime(int ms)
{
    m_visibleTimer.setInterval(std::max(0, ms));
}

void HoverTracker::MouseEntered(QPoint globalPos)
{
    // An enter while Resting, Up or Spent changes nothing, so a repeated enter does not restart
    // the wait.
    if (m_phase == Phase::Outside)
        StartResting(globalPos);
}

void HoverTracker::MouseMoved(QPoint globalPos)
{
    switch (m_phase) {
    case Phase::Outside:
        // The tool can be under the mouse already when the tip is made.
        StartResting(globalPos);
        break;
    case Phase::Resting:
        // Only a real move restarts the wait; windows repeat the last position.
        if (globalPos != m_lastPos)
            StartResting(globalPos);
        break;
    case Phase::Up:
    case Phase::Spent:
        break;
    }
}

void HoverTracker::MouseLeft()
{
    m_delayTimer.stop();
    m_visibleTimer.stop();
    // HideTip goes out only if the tip was up; leaving during the wait just cancels it.
    const bool wasUp = m_phase == Phase::Up;
    m_phase = Phase::Outside;
    if (wasUp)
        emit HideTip();
}

void HoverTracker::Interrupted()
{
    if (m_phase == Phase::Outside)
        return;
    m_delayTimer.stop();
    m_visibleTimer.stop();
    const bool wasUp = m_phase == Phase::Up;
    // Spent, not Outside, so further moves over the tool show nothing until the mouse has left.
    m_phase = Phase::Spent;
    if (wasUp)
        emit HideTip();
}

void HoverTracker::TipClosed()
{
    if (m_phase == Phase::Up) {
        m_visibleTimer.stop();
        m_phase = Phase::Spent;
    }
}

void HoverTracker::StartResting(QPoint globalPos)
{
    m_phase = Phase::Resting;
    m_lastPos = globalPos;
    m_delayTimer.start();
}

void HoverTracker::Rested()
{
    // Drops a timeout that arrives after the phase has already moved on.
    if (m_phase != Phase::Resting)
        return;
    m_phase = Phase::Up;
    m_visibleTimer.start();
    emit ShowTip(m_lastPos);
}

void HoverTracker::VisibleTimeOver()
{
    if (m_phase != Phase::Up)
        return;
    m_phase = Phase::Spent;
    emit HideTip();
}
