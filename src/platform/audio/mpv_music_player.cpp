#include "platform/audio/mpv_music_player.h"

#include "platform/audio/mpv_library.h"
#include "platform/audio/mpv_volume.h"
#include "platform/audio/quiet_audio_libraries.h"

#include <QFileInfo>
#include <cstdio>
#include <mpv/client.h>

namespace {

// Replies to commands whose outcome does not matter carry this number.
constexpr std::uint64_t IgnoredReply = 0;

// Options that keep mpv to playing the one local file it is given: no user
// configuration or scripts (so no download helpers either), no window for
// cover art, no key bindings, no following of references inside a file.
// FFmpeg's demuxers alone cover MP3, WMA and WAV; mpv's own ones would also
// open playlists, archives and edit lists, and make every file that is not
// audio cost a second probe.
constexpr const char* FixedOptions[][2] = {
    { "demuxer", "lavf" },
    { "config", "no" },
    { "load-scripts", "no" },
    { "access-references", "no" },
    { "ordered-chapters", "no" },
    { "vid", "no" },
    { "sub-auto", "no" },
    { "audio-file-auto", "no" },
    { "input-default-bindings", "no" },
    { "input-vo-keyboard", "no" },
    { "terminal", "no" },
    { "idle", "yes" },
    { "keep-open", "no" },
    { "audio-display", "no" },
};

// mpv's built-in scripts (on-screen controller, statistics, console, the
// download helper) are no use to a player without a window; where a build
// lacks one of them the option is simply unknown.
constexpr const char* SparedScripts[]
    = { "osc", "ytdl", "load-stats-overlay", "load-osd-console", "load-auto-profiles" };

std::optional<std::int64_t> EntryOf(const mpv_node& result)
{
    if (result.format != MPV_FORMAT_NODE_MAP)
        return std::nullopt;
    for (int i = 0; i < result.u.list->num; ++i) {
        const mpv_node& value = result.u.list->values[i];
        if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0 && value.format == MPV_FORMAT_INT64)
            return value.u.int64;
    }
    return std::nullopt;
}

} // namespace

MpvMusicPlayer::MpvMusicPlayer(const char* audioOutputs, QObject* parent)
    : QObject(parent)
{
    m_library = MpvLibrary::Get();
    if (!m_library)
        return;
    m_triesSoundOutputs = qstrcmp(audioOutputs, "null") != 0;
    if (m_triesSoundOutputs)
        QuietAudioLibraries::Apply();
    mpv_handle* mpv = m_library->create();
    if (!mpv) {
        std::fprintf(stderr, "Backdropcycle: the music player could not start; music stays off.\n");
        return;
    }
    bool ok = m_library->set_option_string(mpv, "ao", audioOutputs) >= 0;
    for (const auto& option : FixedOptions)
        ok = ok && m_library->set_option_string(mpv, option[0], option[1]) >= 0;
    for (const char* script : SparedScripts)
        m_library->set_option_string(mpv, script, "no");
    if (!ok || m_library->initialize(mpv) < 0) {
        std::fprintf(stderr, "Backdropcycle: the music player could not start; music stays off.\n");
        m_library->terminate_destroy(mpv);
        return;
    }
    m_mpv = mpv;
    // Which output a track opened tells whether anything can be heard.
    m_library->observe_property(m_mpv, 0, "current-ao", MPV_FORMAT_STRING);
    m_library->set_wakeup_callback(m_mpv, &MpvMusicPlayer::OnWakeup, this);
}

void MpvMusicPlayer::OutputOpened(const char* output)
{
    if (!m_triesSoundOutputs || m_silent || qstrcmp(output, "null") != 0)
        return;
    m_silent = true;
    // Every player of the run finds the same machine: one line is enough.
    static std::atomic<bool> told { false };
    if (!told.exchange(true))
        std::fprintf(stderr, "Backdropcycle: no sound device could be opened; music cannot play.\n");
}

MpvMusicPlayer::~MpvMusicPlayer()
{
    if (!m_mpv)
        return;
    // After this returns the callback is not running and never runs again;
    // a drain already queued dies with this object.
    m_library->set_wakeup_callback(m_mpv, nullptr, nullptr);
    m_library->terminate_destroy(m_mpv);
}

void MpvMusicPlayer::OnWakeup(void* self)
{
    // Runs on one of mpv's threads: only queue one drain on the GUI thread.
    auto* player = static_cast<MpvMusicPlayer*>(self);
    if (player->m_drainQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        player,
        [player] {
            player->m_drainQueued = false;
            player->DrainEvents();
        },
        Qt::QueuedConnection);
}

void MpvMusicPlayer::SendCommand(std::uint64_t replyId, const char** arguments)
{
    if (m_library->command_async(m_mpv, replyId, arguments) < 0 && replyId == m_request)
        m_playing = false;
}

bool MpvMusicPlayer::PlayFile(const QString& path)
{
    if (!m_mpv || path.isEmpty())
        return false;
    // mpv reads "name://..." as a protocol and "-" as standard input; an
    // absolute path is always just that local file.
    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    ++m_request;
    m_playing = true;
    m_entry.reset();
    // Once no sound device opened, later tracks go straight to silence
    // instead of trying every sound output again. Switched between tracks,
    // never under one: a track whose output changes under it may never end.
    if (m_silent && !m_outputSilenced) {
        m_outputSilenced = true;
        const char* silence = "null";
        m_library->set_property_async(m_mpv, IgnoredReply, "ao", MPV_FORMAT_STRING, &silence);
    }
    const char* arguments[] = { "loadfile", file.constData(), "replace", nullptr };
    SendCommand(m_request, arguments);
    return m_playing;
}

void MpvMusicPlayer::Stop()
{
    if (!m_mpv || !m_playing)
        return;
    ++m_request;
    m_playing = false;
    m_entry.reset();
    const char* arguments[] = { "stop", nullptr };
    SendCommand(IgnoredReply, arguments);
}

bool MpvMusicPlayer::IsPlaying()
{
    // Only what mpv has already queued: mpv_wait_event with a zero timeout
    // never waits for mpv's own thread.
    DrainEvents();
    return m_playing;
}

void MpvMusicPlayer::SetVolume(int hundredthsOfDecibel)
{
    if (!m_mpv || m_volume == hundredthsOfDecibel)
        return;
    m_volume = hundredthsOfDecibel;
    double volume = MpvVolume(hundredthsOfDecibel);
    m_library->set_property_async(m_mpv, IgnoredReply, "volume", MPV_FORMAT_DOUBLE, &volume);
}

void MpvMusicPlayer::DrainEvents()
{
    if (!m_mpv)
        return;
    for (;;) {
        const mpv_event* event = m_library->wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        HandleEvent(*event);
    }
}

void MpvMusicPlayer::HandleEvent(const mpv_event& event)
{
    if (event.event_id == MPV_EVENT_PROPERTY_CHANGE) {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        if (property->format == MPV_FORMAT_STRING && qstrcmp(property->name, "current-ao") == 0)
            if (const char* output = *static_cast<const char* const*>(property->data))
                OutputOpened(output);
        return;
    }
    if (event.event_id == MPV_EVENT_COMMAND_REPLY) {
        if (event.reply_userdata != m_request || event.reply_userdata == IgnoredReply || !m_playing)
            return;
        if (event.error < 0) {
            m_playing = false;
            ReportEnded(Ending::Failed);
            return;
        }
        m_entry = EntryOf(static_cast<const mpv_event_command*>(event.data)->result);
        return;
    }
    if (event.event_id == MPV_EVENT_END_FILE) {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (!m_playing || !m_entry || end->playlist_entry_id != *m_entry)
            return;
        m_playing = false;
        m_entry.reset();
        ReportEnded(end->reason == MPV_END_FILE_REASON_EOF ? Ending::PlayedOut : Ending::Failed);
    }
}
