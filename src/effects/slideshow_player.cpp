#include "effects/slideshow_player.h"

#include "core/app_texts.h"
#include "effects/pattern_catalogue.h"
#include "effects/slideshow_window.h"

#include <QStringList>
#include <limits>

namespace {

// Marks a step as running for as long as it lasts, however it ends.
class StepGuard {
public:
    explicit StepGuard(bool& running)
        : m_running(running)
    {
        m_running = true;
    }
    ~StepGuard() { m_running = false; }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    bool& m_running;
};

} // namespace

bool SlideshowPlayer::IsPlaying() const
{
    return m_window.PlayFlag() == PlayState::Playing;
}

std::int16_t SlideshowPlayer::Advance(std::int16_t index, int upperBound)
{
    if (index >= upperBound - 1 || index == std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<std::int16_t>(index + 1);
}

QStringList SlideshowPlayer::SelectedPictures() const
{
    const QString folder = m_window.GetSettingValue(SettingNames::ImagePath);
    return m_window.GetSettingValue(folder).split(QLatin1Char(','));
}

QStringList SlideshowPlayer::SelectedPatterns() const
{
    return m_window.GetSettingValue(SettingNames::SelectedPatterns).split(QLatin1Char(','));
}

bool SlideshowPlayer::EnoughSelected(const QStringList& pictures, const QStringList& patterns)
{
    // Selection lists end in ",", so the last item is empty and never used:
    // at least two pictures and two patterns must be selected.
    return pictures.size() - 1 > 1 && patterns.size() - 1 > 1;
}

bool SlideshowPlayer::ShowsPictures() const
{
    return IsPlaying() && !m_lastStepFailed && EnoughSelected(SelectedPictures(), SelectedPatterns());
}

bool SlideshowPlayer::PlayNextSlide()
{
    // A tick that falls due inside the yields of a running step does nothing.
    if (m_stepRunning || !IsPlaying())
        return false;
    const StepGuard guard(m_stepRunning);

    const QStringList pictures = SelectedPictures();
    const QStringList patterns = SelectedPatterns();
    m_lastStepFailed = true;
    if (!EnoughSelected(pictures, patterns))
        return false;
    const int up = static_cast<int>(pictures.size()) - 1;
    const int uq = static_cast<int>(patterns.size()) - 1;

    // From here on a failure ends the step quietly; counters already
    // advanced stay advanced, so the next step moves on. Nothing was shown,
    // so the timer need not come back at once: names that are no longer in
    // the folder would otherwise be polled a thousand times a second.
    m_pictureIndex = Advance(m_pictureIndex, up);
    const std::optional<QString> path = m_window.ImagePath(pictures.at(m_pictureIndex));
    if (!path || !m_window.LoadSlide(*path))
        return false;

    m_patternIndex = Advance(m_patternIndex, uq);
    const std::optional<std::int16_t> number = PatternCatalogue::NumberOfItem(patterns.at(m_patternIndex));
    if (!number)
        return false;

    m_lastStepFailed = false;
    m_window.DrawPattern(*number, Delay);
    m_window.Pause();
    return true;
}

void SlideshowPlayer::LeftPress()
{
    m_window.SetPlayFlag(PlayState::Playing);
}

QString SlideshowPlayer::RightPress()
{
    if (ShowsPictures()) {
        m_menuFlag = PlayState::Stopped;
        return SlideshowTexts::StopPlayingPatterns;
    }
    m_menuFlag = PlayState::Playing;
    return SlideshowTexts::PlayPatterns;
}

void SlideshowPlayer::PlayPatterns_Click()
{
    m_window.SetPlayFlag(m_menuFlag);
    // Stopping also ends the transition on screen rather than letting a
    // long pattern run on for a minute after the user said stop.
    if (m_stepRunning && !IsPlaying())
        m_window.StopTransition();
}

bool SlideshowPlayer::FullScreenMouseMove()
{
    const bool ends = m_mouseMoveCount >= ToleratedMoves;
    if (m_mouseMoveCount < std::numeric_limits<std::int16_t>::max())
        ++m_mouseMoveCount;
    return ends;
}
