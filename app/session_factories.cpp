#include "app/session_factories.h"

#include "platform/audio/mpv_music_player.h"
#include "platform/desktop/session_desktop.h"

namespace {
// A desktop tool that does not answer (a KDE or xfconf daemon that hangs) is
// given up on after this long; the window keeps painting meanwhile.
constexpr int DesktopToolTimeoutMs = 4000;
} // namespace

WindowFactories SessionWindowFactories()
{
    return { [] { return std::make_unique<MpvMusicPlayer>(MpvMusicPlayer::ApplicationOutputs); },
        [] { return CreateSessionDesktop(DesktopToolTimeoutMs); } };
}
