// Pause: the wait between two slideshow pictures, "Rotate Wallpaper Timer"
// seconds long, with the event loop running meanwhile.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class EventLoopTurns;

class SlidePause {
public:
    // The waits run in turns, the window's one owner of the event loop's
    // turns. interval gives the setting's current value, read at every pause
    // so a change takes effect at the next one.
    SlidePause(EventLoopTurns& turns, std::function<QString()> interval);

    // Waits in the event loop (menus, clicks and painting go on) until the
    // interval has passed on a monotonic clock, so a pause across midnight
    // ends too. False at once, without waiting, when the interval is not a
    // number; true otherwise. An interval of 0 or less returns at once.
    bool Pause();

    // Waits ms milliseconds in the event loop, the same way. A wait begun
    // while another runs (from an event handled meanwhile) keeps its own
    // deadline; the one it interrupted ends at its own deadline, or as soon
    // as the inner one returns when that deadline has passed by then.
    void WaitMs(qint64 ms);

    // Ends every running wait of the pause now (quitting, stopping the
    // slideshow); other waits go on.
    void Cancel();
    bool IsPausing() const;

    // The interval in milliseconds, or nothing when the text is not a number.
    static std::optional<qint64> IntervalMs(const QString& text);

private:
    EventLoopTurns& m_turns;
    std::function<QString()> m_interval;
};
