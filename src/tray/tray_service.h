// What the tray does without its icon: takes the log-on step, then a
// rotation step every "Rotate Every" against the wall clock, pauses and
// resumes, and follows changes that other processes make to the store.
#pragma once

#include "tray/rotation_schedule.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class WallClockTimer;

class TrayService : public QObject {
    Q_OBJECT
public:
    // The world the service works on, handed in so a test can fake it.
    struct Hooks {
        // One rotation step (under the per-user lock).
        std::function<void()> step;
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
    void SetPaused(bool paused);
    bool Paused() const { return m_schedule.Paused(); }
    // The interval in use: "Rotate Every" with very short values raised.
    std::uint32_t Interval() const { return m_schedule.Interval(); }
    // The store changed on disk: a new interval takes effect now, and a step
    // that another process took (--next, Set to Wallpaper) starts the
    // interval again.
    void StoreChanged();

    const RotationSchedule& Schedule() const { return m_schedule; }

signals:
    void PausedChanged(bool paused);
    void IntervalChanged(std::uint32_t seconds);
    // "Rotate Every" was set to Off while the tray ran: there is nothing
    // left for it to do.
    void SwitchedOff();

private:
    void Step();
    void Arm();
    void OnDue();
    void OnClockChanged();
    void ReadInterval();

    Hooks m_hooks;
    WallClockTimer& m_timer;
    RotationSchedule m_schedule;
    QString m_lastSeenImage;
};
