// The music step of the rotation timer: while the main window runs, the
// selected files of the music folder play one after another, and a click on
// a music row plays that file at once.
#pragma once

#include "platform/audio/music_player.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class SettingsTable;

class BackgroundMusic {
public:
    using PlayerFactory = std::function<std::unique_ptr<MusicPlayer>()>;
    using Clock = std::function<std::int64_t()>; // monotonic milliseconds

    // The player is made on first use, so a window that never plays music
    // never starts one. wake asks the timer for a prompt tick.
    BackgroundMusic(const SettingsTable& settings, QString appFolder, PlayerFactory makePlayer,
        std::function<void()> wake, Clock clock = {});
    ~BackgroundMusic();

    // One music step: starts the next selected track when nothing plays and
    // the level is above 0, stops the music at level 0, and sets the volume.
    // True when the next tick should come at once (a round of the selection
    // has just ended and the first track is due again).
    bool PlayMusicTick();

    // The full path of the file at position index among the selected music
    // files of folder, in the order the list shows them; "" when there are
    // fewer.
    QString GetMusicTrack(const QString& folder, std::int16_t index) const;

    // "Music Path" as a folder or file: a trailing "*.*" dropped, and a
    // leading "." standing for the application folder.
    QString MusicPath() const;

    // A clicked file: stop, then play it. The sequence resumes at
    // MusicTrackIndex when it ends.
    void PlaySelectedMusic(const QString& path);

    // Ends the music now (quitting).
    void Stop();

    // A silent window plays nothing, not even a clicked file: another show
    // of the screen saver plays the music.
    void SetSilent(bool silent);
    bool Silent() const { return m_silent; }

    // Another player for the tracks to come (tests play into nothing); the
    // current player, if any, ends with its track.
    void SetPlayerFactory(PlayerFactory makePlayer);

    std::int16_t MusicTrackIndex() const { return m_trackIndex; }
    // The player, once made; null before.
    MusicPlayer* Player() const { return m_player.get(); }

    // Tracks that fail or end within this time count as a streak, and each
    // further start in a streak waits twice as long as the one before, up
    // to MaxHoldOffMs, so a folder of broken files never keeps the player
    // busy.
    static constexpr std::int64_t QuickEndMs = 1000;
    static constexpr std::int64_t MaxHoldOffMs = 60000;

private:
    MusicPlayer& EnsurePlayer();
    bool StartNextTrack();
    bool StartFile(const QString& path);
    void TrackEnded(MusicPlayer::Ending ending);

    const SettingsTable& m_settings;
    QString m_appFolder;
    PlayerFactory m_makePlayer;
    std::function<void()> m_wake;
    Clock m_clock;
    std::unique_ptr<MusicPlayer> m_player;
    std::int16_t m_trackIndex = 0;
    bool m_silent = false;

    std::int64_t m_startedAt = 0;
    int m_quickEnds = 0;
    std::int64_t m_holdUntil = 0;
};
