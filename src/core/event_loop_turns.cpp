#include "core/event_loop_turns.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QException>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <chrono>
#include <climits>
#include <exception>

struct EventLoopTurns::Wait {
    std::int64_t deadlineNs = 0;
    const void* tag = nullptr;
    QEventLoop loop;
    QTimer timer;
    bool over = false;
    WaitEnd end = WaitEnd::Quit;
};

namespace {

// Counts one level of nesting for as long as it lives.
class Level {
public:
    explicit Level(int& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~Level() { --m_depth; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

private:
    int& m_depth;
};

// The pointer shows busy while work runs in the background, in a process
// that has a screen at all.
class BusyCursor {
public:
    BusyCursor()
        : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~BusyCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_shown;
};

std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// About 290 years: far beyond any wait, and no overflow in nanoseconds.
constexpr std::int64_t LongestWaitMs = INT64_MAX / 1'000'000 / 32;

} // namespace

EventLoopTurns::EventLoopTurns(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(SteadyNs))
{
}

EventLoopTurns::~EventLoopTurns() = default;

EventLoopTurns::WaitEnd EventLoopTurns::WaitMs(std::int64_t ms, const void* tag)
{
    if (ms <= 0)
        return WaitEnd::Deadline;
    // One sleep in a loop of its own until the deadline: a wait started
    // inside it has its own loop and timer, so it cannot end this one early,
    // and this one's quit takes effect once the inner loop has returned.
    Wait wait;
    wait.deadlineNs = m_clock() + std::min(ms, LongestWaitMs) * 1'000'000;
    wait.tag = tag;
    wait.timer.setSingleShot(true);
    wait.timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wait.timer, &QTimer::timeout, &wait.loop, [this, &wait] { Check(wait); });
    Check(wait);
    if (wait.over)
        return wait.end;
    m_waits.push_back(&wait);
    {
        const Level level(m_depth);
        wait.loop.exec();
    }
    m_waits.erase(std::find(m_waits.begin(), m_waits.end(), &wait));
    // A loop that returns without being ended here was ended by the
    // application quitting (which also makes every later loop return at once).
    return wait.over ? wait.end : WaitEnd::Quit;
}

void EventLoopTurns::Check(Wait& wait)
{
    if (wait.over)
        return;
    // Timers count whole milliseconds. To the nearest one: cut off, a frame
    // would be shown up to a millisecond early, and rounded up, the next
    // one, counted from this one, half a millisecond late on average.
    const std::int64_t leftMs = (wait.deadlineNs - m_clock() + 500'000) / 1'000'000;
    if (leftMs <= 0) {
        End(wait, WaitEnd::Deadline);
        return;
    }
    wait.timer.start(static_cast<int>(std::min<std::int64_t>(leftMs, INT_MAX)));
}

void EventLoopTurns::End(Wait& wait, WaitEnd how)
{
    if (wait.over)
        return;
    wait.over = true;
    wait.end = how;
    wait.timer.stop();
    wait.loop.quit();
}

void EventLoopTurns::EndWaits(const void* tag)
{
    if (tag == nullptr)
        return;
    for (Wait* wait : m_waits) {
        if (wait->tag == tag)
            End(*wait, WaitEnd::Ended);
    }
}

void EventLoopTurns::QuitWaits()
{
    for (Wait* wait : m_waits)
        End(*wait, WaitEnd::Quit);
}

bool EventLoopTurns::IsWaiting(const void* tag) const
{
    return std::any_of(
        m_waits.begin(), m_waits.end(), [tag](const Wait* wait) { return wait->tag == tag && !wait->over; });
}

void EventLoopTurns::ClockMoved()
{
    for (Wait* wait : m_waits)
        Check(*wait);
}

void EventLoopTurns::TurnOnce()
{
    const Level level(m_depth);
    QCoreApplication::processEvents();
}

bool EventLoopTurns::RunInBackground(const std::function<void()>& work)
{
    if (m_backgroundBusy)
        return false;
    m_backgroundBusy = true;
    struct Free {
        bool& busy;
        ~Free() { busy = false; }
    } const free { m_backgroundBusy };
    const BusyCursor cursor;
    const Level level(m_depth);

    QFuture<void> future = QtConcurrent::run(work);
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
    // An application asked to end makes every event loop return at once,
    // this one too; input and painting go on until the work is done all the
    // same, since what it uses lives on the caller's stack.
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    try {
        future.waitForFinished();
    } catch (const QUnhandledException& e) {
        if (e.exception())
            std::rethrow_exception(e.exception());
        throw;
    }
    return true;
}
