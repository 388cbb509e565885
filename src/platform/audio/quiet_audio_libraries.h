// The sound libraries mpv tries (ALSA, PipeWire) print their own errors on
// standard error, about ten lines each time a track opens the sound output
// on a machine without a sound device. The player says once, in a line of
// its own, that music cannot be heard; these are kept quiet.
#pragma once

namespace QuietAudioLibraries {

// Once per process, before mpv first opens a sound output: ALSA's error
// messages go nowhere, and PipeWire logs nothing unless PIPEWIRE_DEBUG asks
// for it. Does nothing where a library is not installed.
void Apply();

} // namespace QuietAudioLibraries
