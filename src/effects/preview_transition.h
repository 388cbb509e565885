// Runs the effect engine over the preview's persistent image for the main
// window, with the application's one random generator, and lets the window
// end the transition that is drawing (quitting, stopping the slideshow).
#pragma once

#include "core/random_generator.h"
#include "effects/image_surface.h"

#include <cstdint>

class EventLoopTurns;

class PreviewTransition {
public:
    // The transitions sleep and turn the event loop through turns.
    PreviewTransition(
        EventLoopTurns& turns, ImageSurface::Presenter presenter, ImageSurface::PauseFunction pause);

    // Unpaced transitions present their frames as the virtual clock reaches
    // them but never wait for the real clock: the soak benchmark runs
    // thousands of them. Paced (the default) is what a user sees.
    void SetUnpaced(bool unpaced) { m_unpaced = unpaced; }

    // Draws `source` over `destination` with the pattern and returns when it
    // is done, stopped, or the destination was replaced meanwhile.
    void Draw(const QImage& source, QImage& destination, std::int16_t number, std::int16_t delay);

    // Ends the running transition at its next yield; nothing when none runs.
    void RequestStop();
    bool IsRunning() const { return m_surface != nullptr; }

private:
    EventLoopTurns& m_turns;
    ImageSurface::Presenter m_presenter;
    ImageSurface::PauseFunction m_pause;
    bool m_unpaced = false;
    RandomGenerator m_random;
    ImageSurface* m_surface = nullptr;
};
