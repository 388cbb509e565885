// A one-shot timer against the wall clock: it fires when the clock reaches
// a given time, also when the machine slept through that time (it then
// fires on resume), and it tells when the clock was set.
#pragma once

#include <QObject>
#include <QtGlobal>

class QSocketNotifier;
class QTimer;

class WallClockTimer : public QObject {
    Q_OBJECT
public:
    explicit WallClockTimer(QObject* parent = nullptr);
    ~WallClockTimer() override;

    // Fires Due once the wall clock reaches msecsSinceEpoch (at once when it
    // has passed). Replaces a deadline set before.
    void Start(qint64 msecsSinceEpoch);
    void Stop();
    bool Active() const { return m_active; }

signals:
    void Due();
    // The clock was set or the machine resumed: the deadline is off, and
    // the owner works out a new one from the clock as it is now.
    void ClockChanged();

private:
    void OnReadable();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    // Used only where the kernel offers no wall-clock timer.
    QTimer* m_fallback = nullptr;
    bool m_active = false;
};
