// A music player that plays nothing: it records what it was asked to do,
// and a test ends its track.
#pragma once

#include "platform/audio/music_player.h"

#include <QFileInfo>
#include <QStringList>

class FakeMusicPlayer : public MusicPlayer {
public:
    // What the player was asked, e.g. "stop", "play a.mp3", "volume -2400".
    QStringList* log;

    explicit FakeMusicPlayer(QStringList* calls)
        : log(calls)
    {
    }

    bool PlayFile(const QString& path) override
    {
        *log << "play " + QFileInfo(path).fileName();
        m_playing = true;
        return true;
    }
    void Stop() override
    {
        *log << "stop";
        m_playing = false;
    }
    bool IsPlaying() override { return m_playing; }
    void SetVolume(int hundredths) override { *log << "volume " + QString::number(hundredths); }

    void End(Ending ending = Ending::PlayedOut)
    {
        m_playing = false;
        ReportEnded(ending);
    }

private:
    bool m_playing = false;
};
