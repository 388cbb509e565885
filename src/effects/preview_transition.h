// Runs the effect engine over the preview's persistent image for the main
// window, with the application's one random generator, and lets the window
// end the transition that is drawing (quitting, stopping the slideshow).
#pragma once

#include "core/random_generator.h"
#include "effects/image_surface.h"

#include <cstdint>

class PreviewTransition {
public:
    PreviewTransition(ImageSurface::Presenter presenter, ImageSurface::PauseFunction pause);

    // Draws `source` over `destination` with the pattern and returns when it
    // is done, stopped, or the destination was replaced meanwhile.
    void Draw(const QImage& source, QImage& destination, std::int16_t number, std::int16_t delay);

    // Ends the running transition at its next yield; nothing when none runs.
    void RequestStop();
    bool IsRunning() const { return m_surface != nullptr; }

private:
    ImageSurface::Presenter m_presenter;
    ImageSurface::PauseFunction m_pause;
    RandomGenerator m_random;
    ImageSurface* m_surface = nullptr;
};
