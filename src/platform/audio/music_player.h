// The background music player: one track at a time, with the loudness given
// in hundredths of a decibel (0 full, -4800 silent).
#pragma once

#include <QString>
#include <functional>

class MusicPlayer {
public:
    // How a track that was playing came to its end by itself.
    enum class Ending { PlayedOut, Failed };

    virtual ~MusicPlayer() = default;

    // Stops what plays and starts the file at path. False when the player
    // could not take it at all; a file that turns out not to be audio ends
    // soon after with Ending::Failed.
    virtual bool PlayFile(const QString& path) = 0;
    virtual void Stop() = 0;
    // True from PlayFile until the track has ended, failed or been stopped.
    // Answers from what the player has already reported: it never waits.
    virtual bool IsPlaying() = 0;
    virtual void SetVolume(int hundredthsOfDecibel) = 0;

    // Called on the GUI thread when the track of the last PlayFile ends by
    // itself (not after Stop or another PlayFile).
    void SetEndedHandler(std::function<void(Ending)> handler) { m_ended = std::move(handler); }

protected:
    void ReportEnded(Ending ending)
    {
        if (m_ended)
            m_ended(ending);
    }

private:
    std::function<void(Ending)> m_ended;
};
