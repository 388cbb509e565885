#include "platform/system/wall_clock_timer.h"

#include <QDateTime>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

WallClockTimer::WallClockTimer(QObject* parent)
    : QObject(parent)
{
    // CLOCK_REALTIME rather than Qt's timers: those count monotonic time,
    // which stands still while the machine sleeps.
    m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &WallClockTimer::OnReadable);
    } else {
        m_fallback = new QTimer(this);
        m_fallback->setSingleShot(true);
        m_fallback->setTimerType(Qt::VeryCoarseTimer);
        connect(m_fallback, &QTimer::timeout, this, [this] {
            m_active = false;
            emit Due();
        });
    }
}

WallClockTimer::~WallClockTimer()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void WallClockTimer::Start(qint64 msecsSinceEpoch)
{
    m_active = true;
    if (m_fallback) {
        const qint64 wait = msecsSinceEpoch - QDateTime::currentMSecsSinceEpoch();
        m_fallback->start(static_cast<int>(qBound<qint64>(0, wait, 24LL * 3600 * 1000)));
        return;
    }
    itimerspec deadline {};
    // A zero value would disarm the timer; a time in the past fires at once.
    const qint64 when = std::max<qint64>(msecsSinceEpoch, 1);
    deadline.it_value.tv_sec = static_cast<time_t>(when / 1000);
    deadline.it_value.tv_nsec = static_cast<long>((when % 1000) * 1000000);
    if (::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &deadline, nullptr) != 0) {
        // Armed only without the notice of a set clock, then.
        ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &deadline, nullptr);
    }
}

void WallClockTimer::Stop()
{
    m_active = false;
    if (m_fallback) {
        m_fallback->stop();
        return;
    }
    const itimerspec disarm {};
    ::timerfd_settime(m_fd, 0, &disarm, nullptr);
}

void WallClockTimer::OnReadable()
{
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
    if (n < 0 && errno == ECANCELED) {
        // The clock jumped; the timer stays disarmed until the owner sets it.
        if (m_active) {
            m_active = false;
            emit ClockChanged();
        }
        return;
    }
    if (n != sizeof expirations || !m_active)
        return;
    m_active = false;
    emit Due();
}
