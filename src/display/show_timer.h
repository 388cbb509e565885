// Timer1 and its tick state: the one timer of the main window that finishes
// start-up and then ticks the slideshow and music steps.
#pragma once

#include "core/display_mode.h"

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

// What the next tick does.
enum class TickState : std::int16_t {
    RunSteps = 0, // the slideshow step, then the music step
    FinishStartUp = 1, // the rest of start-up (or of a switch to full screen)
    SkipOne = 2, // a layout pass just ran: this tick does nothing
};

class ShowTimer : public QObject {
    Q_OBJECT
public:
    // What a tick runs, handed in by the window.
    struct Steps {
        std::function<DisplayMode()> displayMode;
        std::function<void(bool busy)> setBusyCursor;
        // Start-up's last work: the scroll range (normal window only), then
        // the buttons brought up to date and the previewed picture drawn.
        std::function<void()> resetScrollRange;
        std::function<void()> showPreview;
        // The steps return true while they have work, so the timer keeps
        // polling; false when they had nothing to do.
        std::function<bool()> playNextSlide;
        std::function<bool()> playMusicTick;
    };

    // Ticks every millisecond while a step has work; while both steps have
    // nothing to do it ticks only this often (Wake() brings it back at once).
    static constexpr int BusyIntervalMs = 1;
    static constexpr int IdleIntervalMs = 250;

    explicit ShowTimer(Steps steps, QObject* parent = nullptr);

    TickState State() const { return m_state; }
    void SetState(TickState state);

    void Start();
    // Something may have work now (the slideshow started, music selected):
    // the next tick comes at once instead of at the idle pace.
    void Wake();
    bool IsRunningStep() const { return m_running; }
    int Interval() const { return m_timer.interval(); }

    // One tick; what the timer calls. A tick that falls due while one runs
    // (inside a transition or a pause) is dropped.
    void Tick();

private:
    // The first tick after start-up (or after a switch to full screen).
    void FinishStartUp(DisplayMode mode);

    Steps m_steps;
    QTimer m_timer;
    TickState m_state = TickState::RunSteps;
    bool m_running = false;
};
