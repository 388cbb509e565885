#include "effects/preview_transition.h"

#include "effects/draw_pattern.h"

#include <QtGlobal>

namespace {

// The soak benchmark runs thousands of transitions: with BDC_BENCH_UNPACED
// set they present their frames as the virtual clock reaches them but never
// wait for the real clock. Only that benchmark sets it.
Pacing::Mode PreviewPacing()
{
    static const bool unpaced = qEnvironmentVariableIsSet("BDC_BENCH_UNPACED");
    return unpaced ? Pacing::Mode::Simulated : Pacing::Mode::RealTime;
}

} // namespace

PreviewTransition::PreviewTransition(ImageSurface::Presenter presenter, ImageSurface::PauseFunction pause)
    : m_presenter(std::move(presenter))
    , m_pause(std::move(pause))
{
}

void PreviewTransition::Draw(
    const QImage& source, QImage& destination, std::int16_t number, std::int16_t delay)
{
    ImageSurface surface(source, destination, PreviewPacing());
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
