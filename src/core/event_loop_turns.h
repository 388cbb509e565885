// EventLoopTurns: the one place that decides when the event loop turns while
// long work runs in the GUI thread. Waits until a deadline, single turns for
// work that must keep the window answering, and work run on a worker thread
// all nest inside each other here, with one set of rules for how they end.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class QEventLoop;
class QTimer;

class EventLoopTurns {
public:
    // A monotonic clock in nanoseconds. The default is the system's steady
    // clock; a test hands in one it moves itself (and calls ClockMoved).
    using Clock = std::function<std::int64_t()>;

    // How a wait ended.
    enum class WaitEnd {
        Deadline, // its time ran out
        Ended, // EndWaits with its tag (a stopped transition)
        Quit, // QuitWaits (stopping, quitting) or the application ending
    };

    explicit EventLoopTurns(Clock clock = {});
    ~EventLoopTurns();
    EventLoopTurns(const EventLoopTurns&) = delete;
    EventLoopTurns& operator=(const EventLoopTurns&) = delete;

    // Waits in the event loop (input, painting and timers go on; nothing
    // spins) for ms milliseconds on the clock. 0 or less returns at once.
    // A wait begun from a handler that runs inside this one keeps its own
    // deadline; the one it interrupted ends at its own deadline, or as soon
    // as the inner one returns when that deadline has passed by then. tag
    // names the waits that EndWaits(tag) ends (null: none).
    WaitEnd WaitMs(std::int64_t ms, const void* tag = nullptr);
    // Ends the running waits made with tag; the others go on.
    void EndWaits(const void* tag);
    // Ends every running wait now (stopping the slideshow, quitting). Work
    // in the background is waited for to its end all the same.
    void QuitWaits();
    // True while a wait made with tag runs.
    bool IsWaiting(const void* tag) const;

    // One turn of the event loop now, for long work that must keep the
    // window answering between its steps.
    void TurnOnce();

    // Runs work on a worker thread while the GUI thread waits in the event
    // loop (input and painting go on, the pointer shows busy) and returns
    // true once it is done. False at once, without running it, while an
    // earlier piece of work is still going. The work runs to its end even
    // when the application is quitting meanwhile: what it uses must outlive
    // it. An exception thrown by the work comes back out of this call.
    bool RunInBackground(const std::function<void()>& work);
    bool BackgroundBusy() const { return m_backgroundBusy; }

    // How many waits, turns and background waits run inside each other now.
    int Depth() const { return m_depth; }

    // Looks at every running wait's deadline again now; for a clock that
    // moves in jumps (a test's), since the steady clock needs no help.
    void ClockMoved();

private:
    struct Wait;
    // Ends the wait when its deadline has passed, or sets its timer to the
    // time that is left.
    void Check(Wait& wait);
    void End(Wait& wait, WaitEnd how);

    Clock m_clock;
    // The waits running now, outermost first.
    std::vector<Wait*> m_waits;
    int m_depth = 0;
    bool m_backgroundBusy = false;
};
