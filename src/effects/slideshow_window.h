// What the slideshow step needs from the main window: its settings, its
// picture map, the two preview surfaces, the pause and the play flag.
#pragma once

#include "effects/play_state.h"

#include <QString>
#include <cstdint>
#include <optional>

class SlideshowWindow {
public:
    virtual ~SlideshowWindow() = default;

    // The play flag, which the window keeps with the preview.
    virtual PlayState PlayFlag() const = 0;
    virtual void SetPlayFlag(PlayState state) = 0;

    virtual QString GetSettingValue(const QString& name) const = 0;
    // The full path of a picture of the list, none when the name is unknown.
    virtual std::optional<QString> ImagePath(const QString& name) const = 0;

    // LoadPreview of the picture into the source surface itself, which
    // leaves it there at the preview's size and makes it the previewed
    // picture; false when it could not be loaded.
    virtual bool LoadSlide(const QString& path) = 0;
    // Draws the source over the preview with the pattern; returns when done.
    virtual void DrawPattern(std::int16_t number, std::int16_t delay) = 0;
    // Ends the transition that DrawPattern is drawing, if any, at its next yield.
    virtual void StopTransition() = 0;
    // Waits the rotation interval with the event loop running; false at once
    // when the interval is not a number.
    virtual bool Pause() = 0;
};
