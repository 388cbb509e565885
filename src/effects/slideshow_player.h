// The slideshow in the preview: one step per timer tick shows the next
// selected picture with the next selected pattern, then pauses. Also the
// preview's mouse rules that start and stop it.
#pragma once

#include "effects/play_state.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class SlideshowWindow;

namespace SlideshowTexts {
inline const QString PlayPatterns = QStringLiteral("Play Patterns");
inline const QString StopPlayingPatterns = QStringLiteral("Stop Playing Patterns");
} // namespace SlideshowTexts

class SlideshowPlayer {
public:
    // The delay count every step passes to the engine.
    static constexpr std::int16_t Delay = 1000;
    // Mouse moves over the full-screen show that are tolerated.
    static constexpr int ToleratedMoves = 31;

    explicit SlideshowPlayer(SlideshowWindow& window)
        : m_window(window)
    {
    }

    // One step; returns at once unless playing and while a step is running.
    // True when it showed a picture (or at least paused), so the next step
    // is due at once; false when it had nothing to do or failed (too few
    // selected, a picture or pattern it cannot use), which the timer takes
    // as a reason to poll at its idle pace.
    bool PlayNextSlide();
    bool StepRunning() const { return m_stepRunning; }
    // The play flag says play; whether anything shows is ShowsPictures().
    bool IsPlaying() const;
    // Playing and with something to show: at least two pictures and two
    // patterns selected, and the last step, if any, did not fail.
    bool ShowsPictures() const;

    // A left press on the preview starts the show.
    void LeftPress();
    // A right press: the caption the menu item gets now, following what
    // actually plays: a show that has nothing to show offers to play.
    // Choosing the item afterwards (PlayPatterns_Click) starts or stops the
    // show accordingly.
    QString RightPress();
    void PlayPatterns_Click();
    // A mouse move over the preview of the running full-screen show; true
    // when it is the one that ends the application.
    bool FullScreenMouseMove();

    // Positions in the selection lists of the picture and the pattern shown
    // last; both start at 0 and are advanced before use.
    std::int16_t PictureIndex() const { return m_pictureIndex; }
    std::int16_t PatternIndex() const { return m_patternIndex; }
    std::int16_t MouseMoveCount() const { return m_mouseMoveCount; }

private:
    static std::int16_t Advance(std::int16_t index, int upperBound);
    // The selection lists split at their commas.
    QStringList SelectedPictures() const;
    QStringList SelectedPatterns() const;
    static bool EnoughSelected(const QStringList& pictures, const QStringList& patterns);

    SlideshowWindow& m_window;
    std::int16_t m_pictureIndex = 0;
    std::int16_t m_patternIndex = 0;
    std::int16_t m_mouseMoveCount = 0;
    // What choosing the preview menu's item does.
    PlayState m_menuFlag = PlayState::Playing;
    bool m_stepRunning = false;
    bool m_lastStepFailed = false;
};
