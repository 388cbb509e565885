/*
 * Each call to Draw builds a fresh ImageSurface, paced by event loop turns or run on a simulated
 * clock when unpaced, and gives it the presenter and pause function. The surface is exposed
 * through m_surface only while DrawPattern runs, so RequestStop reaches the transition that is
 * drawing.
 */
#include "effects/preview_transition.h"

#include "effects/draw_pattern.h"

#include <optional>

PreviewTransition::PreviewTransition(
    EventLoopTurns& turns, ImageSurface::Presenter presenter, ImageSurface::PauseFunction pause)
    : m_turns(turns)
    , m_presenter(std::move(presenter))
    , m_pause(std::move(pause))
{
}

void PreviewTransition::Draw(
    const QImage& source, QImage& destination, std::int16_t number, std::int16_t delay)
{
    std::optional<ImageSurface> made;
    if (m_unpaced)
        made.emplace(source, destination, Pacing::Mode::Simulated);
    else
        made.emplace(source, destination, m_turns);
    ImageSurface& surface = *made;
    surface.SetPresenter(m_presenter);
    surface.SetPauseFunction(m_pause);
    // The previous pointer is kept and put back afterwards, so a Draw entered again during
    // another's yields returns control to the enclosing surface.
    ImageSurface* const outer = m_surface;
    m_surface = &surface;
    DrawPattern(surface, m_random, number, delay);
    m_surface = outer;
}

void PreviewTransition::RequestStop()
{
    if (m_surface != nullptr)
        m_surface->RequestStop();
}
