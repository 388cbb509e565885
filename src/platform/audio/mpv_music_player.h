// The music player on libmpv. mpv decodes and plays on threads of its own;
// this object only sends it asynchronous commands and reads its events on
// the GUI thread, so no call here waits for mpv.
#pragma once

#include "platform/audio/music_player.h"

#include <QObject>
#include <atomic>
#include <cstdint>
#include <optional>

struct MpvLibrary;
struct mpv_handle;
struct mpv_event;

class MpvMusicPlayer : public QObject, public MusicPlayer {
    Q_OBJECT
public:
    // The application tries the desktop's sound servers and then plays into
    // nothing, so a machine without sound still sequences its tracks.
    static constexpr const char* ApplicationOutputs = "pipewire,pulse,alsa,null";

    // audioOutputs is mpv's "ao" list, e.g. "null" in tests. libmpv is
    // opened with the first player made. When it is missing or mpv cannot be
    // started, the player stays usable and plays nothing.
    explicit MpvMusicPlayer(const char* audioOutputs = ApplicationOutputs, QObject* parent = nullptr);
    // Ends the music at once and waits for mpv's threads to finish.
    ~MpvMusicPlayer() override;

    bool IsAvailable() const { return m_mpv != nullptr; }
    // No sound output but "null" could be opened: the tracks go on in
    // silence, and the user was told so once.
    bool Silent() const { return m_silent; }

    bool PlayFile(const QString& path) override;
    void Stop() override;
    bool IsPlaying() override;
    void SetVolume(int hundredthsOfDecibel) override;

    // Reads every event mpv has queued, without waiting.
    void DrainEvents();

private:
    static void OnWakeup(void* self);
    void HandleEvent(const mpv_event& event);
    void SendCommand(std::uint64_t replyId, const char** arguments);
    void OutputOpened(const char* output);

    const MpvLibrary* m_library = nullptr;
    mpv_handle* m_mpv = nullptr;
    std::atomic<bool> m_drainQueued { false };
    // Each PlayFile gets a new request number; replies and ends of older
    // tracks are recognised by it and ignored.
    std::uint64_t m_request = 0;
    bool m_playing = false;
    std::optional<std::int64_t> m_entry; // mpv's playlist entry of the current track
    std::optional<int> m_volume; // last volume sent, in hundredths of a decibel
    bool m_triesSoundOutputs = false; // the "ao" list names more than "null"
    bool m_silent = false;
    bool m_outputSilenced = false; // "ao" set to "null" for the tracks after that
};
