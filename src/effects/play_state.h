// Whether the slideshow plays, and the play flag's text where it meets
// code that reads or sets it as text.
#pragma once

#include <QString>

enum class PlayState { Stopped, Playing };

// "1" playing, "0" stopped.
inline QString Tag(PlayState state)
{
    return state == PlayState::Playing ? QStringLiteral("1") : QStringLiteral("0");
}

// Read by its numeric value, as the flag always was: " 1", "1.0" and "01"
// play; "", "0", "11" and any text that is not a number do not.
inline PlayState PlayStateFromTag(const QString& tag)
{
    bool ok = false;
    const double value = tag.trimmed().toDouble(&ok);
    return ok && value == 1.0 ? PlayState::Playing : PlayState::Stopped;
}
