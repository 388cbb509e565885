// What the tray does without its icon: takes the log-on step, then a
// rotation step every "Rotate Every" against the wall clock, pauses and
// resumes, takes the steps asked for from its menu and over the bus one
// after another, and follows changes that other processes make to the store.
#pragma once

#include "rotation/rotation_step.h"
#include "tray/rotation_schedule.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>

class WallClockTimer;

// One step the tray is asked for: a rotation request, after which the
// picture on the screen may first leave the selection.
struct StepOrder {
    RotationRequest request;
    // "Don't Show This Picture Again": untick the current picture, then step.
    bool untickCurrent = false;
};

class TrayService : public QObject {
    Q_OBJECT
public:
    using StepDone = std::function<void(const RotationStepResult&)>;

    // The world the service works on, handed in so a test can fake it.
    struct Hooks {
        // Takes one step (under the per-user lock) and calls done with its
        // result on the service's thread, at once or later.
        std::function<void(const StepOrder&, StepDone done)> step;
        // Stores "Rotate Every" and calls done once it is on disk.
        std::function<void(std::uint32_t seconds, std::function<void()> done)> storeInterval;
        // "Rotate Every" and "CurrentImage" as stored now.
        std::function<std::uint32_t()> storedInterval;
        std::function<QString()> currentImage;
        std::function<qint64()> now = [] { return QDateTime::currentMSecsSinceEpoch(); };
        // The length of a second of the interval (see RotationSchedule).
        qint64 secondMs = 1000;
    };

    TrayService(Hooks hooks, WallClockTimer& timer, QObject* parent = nullptr);

    // The log-on step, then the rotation.
    void Start();
    // A step now, from the menu; the interval starts again after it.
    void NextWallpaper();
    void PreviousWallpaper();
    // The current picture leaves the selection and the next one is set.
    void SkipCurrent();
    // Steps asked for by the menu and the bus are taken one after another,
    // in the order asked; done hears how each went.
    void Request(const StepOrder& order, StepDone done = {});
    void SetPaused(bool paused);
    bool Paused() const { return m_schedule.Paused(); }
    // The interval in use: "Rotate Every" with very short values raised.
    std::uint32_t Interval() const { return m_schedule.Interval(); }
    // "Rotate Every" as stored, in seconds (0: off).
    std::uint32_t StoredInterval() const { return m_storedInterval; }
    // Stores a new "Rotate Every" and follows it; done runs once it is stored.
    void SetStoredInterval(std::uint32_t seconds, std::function<void()> done = {});
    // The store changed on disk: a new interval takes effect now, and a step
    // that another process took (--next, Set to Wallpaper) starts the
    // interval again.
    void StoreChanged();

    const RotationSchedule& Schedule() const { return m_schedule; }

signals:
    void PausedChanged(bool paused);
    void IntervalChanged(std::uint32_t seconds);
    // A step ended, or the store changed: the current picture, the history
    // or "Rotate Every" may be new.
    void StateMayHaveChanged();
    // "Rotate Every" was set to Off while the tray ran: there is nothing
    // left for it to do.
    void SwitchedOff();

private:
    struct Pending {
        StepOrder order;
        StepDone done;
    };
    void RunNextPending();
    void StepEnded(const RotationStepResult& result, const StepDone& done);
    void Arm();
    void OnDue();
    void OnClockChanged();
    void ReadInterval();

    Hooks m_hooks;
    WallClockTimer& m_timer;
    RotationSchedule m_schedule;
    QString m_lastSeenImage;
    std::uint32_t m_storedInterval = 0;
    std::deque<Pending> m_pending;
    bool m_stepRunning = false;
};
