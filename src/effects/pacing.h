// How fast a transition runs, independent of the machine: every yield and
// every block copied advance a virtual clock by a fixed cost, and the surface
// waits whenever that clock runs ahead of real time.
#pragma once

#include <cstdint>

namespace Pacing {

// A yield stands for one turn of the message loop. The frame-by-frame
// patterns wait about 10 000 yields per frame (a brick of the falling rows,
// a curtain row, one move of all fireworks particles), so 2 microseconds a
// yield gives them about 50 frames a second.
constexpr std::int64_t YieldCostNs = 2000;

// A block copied onto the preview. Small against a frame, large enough that
// the sweeps made of hundreds of thousands of single pixels stay visible as
// a movement rather than finishing in a blink.
constexpr std::int64_t CopyCostNs = 250;

// The screen is brought up to date at most once per frame.
constexpr std::int64_t FrameNs = 20'000'000;

// A turn of the event loop costs about as much real time as a yield stands
// for, and some patterns yield ten thousand times a frame. Turns are taken at
// most this often (and whenever a frame is presented), which keeps input and
// painting prompt without spending a processor on empty turns.
constexpr std::int64_t EventTurnNs = 1'000'000;

// What a surface does with the clock.
enum class Mode {
    Off, // yields and copies are only counted; nothing waits
    Simulated, // the virtual clock decides when a frame is presented, nothing waits
    RealTime, // present and sleep (with the event loop running) to follow the clock
};

// The virtual clock of one transition.
class Clock {
public:
    void Reset()
    {
        m_yields = 0;
        m_copies = 0;
        m_slackNs = 0;
    }
    void AddYield() { ++m_yields; }
    void AddYields(std::int64_t n) { m_yields += n; }
    void AddCopy() { ++m_copies; }
    void AddCopies(std::int64_t n) { m_copies += n; }

    // The duration the counted work stands for.
    std::int64_t VirtualNs() const { return m_copies * CopyCostNs + m_yields * YieldCostNs; }

    // When the work done so far is due on the real clock. A clock that fell
    // behind real time (a slow machine, a pause) is moved forward, so a slow
    // stretch is not followed by a rush.
    std::int64_t DueNs() const { return VirtualNs() + m_slackNs; }
    void CatchUp(std::int64_t realNs)
    {
        if (DueNs() < realNs)
            m_slackNs += realNs - DueNs();
    }

    std::int64_t Yields() const { return m_yields; }
    std::int64_t Copies() const { return m_copies; }

private:
    std::int64_t m_yields = 0;
    std::int64_t m_copies = 0;
    std::int64_t m_slackNs = 0;
};

// Decides, at each yield of a transition that follows the real clock, whether
// the frame is presented, until when the surface sleeps first and whether the
// event loop gets a turn. Frames are shown one frame apart: once the work of
// the next frame is drawn the surface sleeps until that frame is due and then
// shows it, so the time spent drawing and painting falls inside the frame
// instead of stretching it. The surface carries the step out (wait, present,
// turn) and then reports the times.
class FramePacer {
public:
    struct Step {
        bool present = false;
        bool wait = false;
        std::int64_t waitUntilNs = 0;
        bool turn = false;
    };

    // A transition starts at real time 0; its first yield takes a turn.
    void Start()
    {
        m_nextFrameNs = FrameNs;
        m_lastTurnNs = -EventTurnNs;
    }

    Step AtYield(Clock& clock, std::int64_t nowNs) const
    {
        clock.CatchUp(nowNs - FrameNs);
        Step step;
        step.turn = nowNs - m_lastTurnNs >= EventTurnNs;
        if (clock.DueNs() >= m_nextFrameNs || nowNs >= m_nextFrameNs) {
            // The next frame is drawn (sleep until it is due), or it is due
            // already, drawn or not: a slow machine shows what it has.
            step.present = true;
            step.turn = true;
            step.wait = m_nextFrameNs > nowNs;
            step.waitUntilNs = m_nextFrameNs;
        }
        return step;
    }

    // `shownNs` is read when the frame was handed to the screen (after the
    // wait), `nowNs` after the turn.
    void Done(const Step& step, std::int64_t shownNs, std::int64_t nowNs)
    {
        if (step.present)
            m_nextFrameNs = shownNs + FrameNs;
        if (step.turn)
            m_lastTurnNs = nowNs;
    }

private:
    std::int64_t m_nextFrameNs = FrameNs;
    std::int64_t m_lastTurnNs = -EventTurnNs;
};

// Duration of a transition under the clock, from its counts alone.
constexpr std::int64_t VirtualNs(std::int64_t copies, std::int64_t yields)
{
    return copies * CopyCostNs + yields * YieldCostNs;
}

} // namespace Pacing
