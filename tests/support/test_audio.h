// Short audio files that tests make: WAV written directly, MP3 and WMA
// encoded from it with ffmpeg.
#pragma once

#include <QString>

namespace TestAudio {

// A mono 16-bit 22050 Hz tone of the given length.
bool WriteWav(const QString& path, int milliseconds);

// A tone of the given length in the format that the extension of path names
// (.wav, .mp3 or .wma); the compressed ones need ffmpeg.
bool WriteTrack(const QString& path, int milliseconds);

} // namespace TestAudio
