#include "effects/preview_transition.h"

#include "effects/draw_pattern.h"

PreviewTransition::PreviewTransition(ImageSurface::Presenter presenter, ImageSurface::PauseFunction pause)
    : m_presenter(std::move(presenter))
    , m_pause(std::move(pause))
{
}

void PreviewTransition::Draw(
    const QImage& source, QImage& destination, std::int16_t number, std::int16_t delay)
{
    ImageSurface surface(source, destination, Pacing::Mode::RealTime);
    surface.SetPresenter(m_presenter);
    surface.SetPauseFunction(m_pause);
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
