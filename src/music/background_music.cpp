#include "music/background_music.h"

#include "core/app_texts.h"
#include "core/media_files.h"
#include "core/settings_table.h"
#include "media/list_order.h"
#include "media/media_scan.h"
#include "media/selection_list.h"
#include "music/music_volume.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>

namespace {
std::int64_t MonotonicMs()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}
} // namespace

BackgroundMusic::BackgroundMusic(const SettingsTable& settings, QString appFolder, PlayerFactory makePlayer,
    std::function<void()> wake, Clock clock)
    : m_settings(settings)
    , m_appFolder(std::move(appFolder))
    , m_makePlayer(std::move(makePlayer))
    , m_wake(std::move(wake))
    , m_clock(clock ? std::move(clock) : Clock(MonotonicMs))
{
}

BackgroundMusic::~BackgroundMusic() = default;

MusicPlayer& BackgroundMusic::EnsurePlayer()
{
    if (!m_player) {
        m_player = m_makePlayer();
        m_player->SetEndedHandler([this](MusicPlayer::Ending ending) { TrackEnded(ending); });
    }
    return *m_player;
}

void BackgroundMusic::SetSilent(bool silent)
{
    m_silent = silent;
    if (silent)
        Stop();
}

bool BackgroundMusic::PlayMusicTick()
{
    if (m_silent)
        return false;
    // A level that is not a number leaves the music as it is.
    const std::optional<int> level = MusicVolume::Level(m_settings.GetOptionValue(SettingNames::MusicVolume));
    if (!level)
        return false;
    bool prompt = false;
    const bool playing = m_player && m_player->IsPlaying();
    if (!playing && *level > MusicVolume::Off) {
        if (m_clock() >= m_holdUntil)
            prompt = StartNextTrack();
    } else if (*level <= MusicVolume::Off && m_player) {
        m_player->Stop();
    }
    if (m_player)
        m_player->SetVolume(MusicVolume::PlayerVolume(*level));
    return prompt;
}

QString BackgroundMusic::MusicPath() const
{
    // The whole stored value: a folder name may hold a comma.
    QString path = m_settings.GetSettingValue(SettingNames::MusicPath);
    if (path.endsWith(QLatin1String("*.*")))
        path.chop(4);
    if (path.startsWith(u'.')) {
        // A stored .\Music\ is the application folder's Music folder; the
        // Windows separators of such a relative form become "/".
        QString folder = m_appFolder;
        if (folder.endsWith(u'/'))
            folder.chop(1);
        path = folder + path.mid(1).replace(u'\\', u'/');
    }
    return path;
}

bool BackgroundMusic::StartNextTrack()
{
    const QString path = MusicPath();
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isDir()) {
        const QString track = GetMusicTrack(path, m_trackIndex);
        if (!track.isEmpty() && QFileInfo(track).isFile() && IsMusicFile(track)) {
            if (StartFile(track))
                m_trackIndex = static_cast<std::int16_t>(m_trackIndex + 1);
            return false;
        }
    } else if (!path.isEmpty() && info.isFile() && IsMusicFile(path)) {
        // A single stored file plays again whenever it has stopped.
        StartFile(path);
        return false;
    }
    // The end of the selection, or nothing to play: start again from the
    // first track. Right after a round the first track is due at once.
    const bool roundEnded = m_trackIndex != 0;
    m_trackIndex = 0;
    return roundEnded;
}

bool BackgroundMusic::StartFile(const QString& path)
{
    m_startedAt = m_clock();
    return EnsurePlayer().PlayFile(path);
}

QString BackgroundMusic::GetMusicTrack(const QString& folder, std::int16_t index) const
{
    if (folder.isEmpty() || index < 0 || !QFileInfo(folder).isDir())
        return {};
    const QString selection = m_settings.GetSettingValue(m_settings.GetSettingValue(SettingNames::MusicPath));
    if (selection.isEmpty())
        return {};
    // The order the list shows in Music mode, so the music plays as the user
    // reads it, whatever order the file system lists the folder in.
    QStringList names = MediaScan::ListFiles(folder, IsMusicFile);
    ListOrder::Sort(names);
    QString base = folder;
    if (!base.endsWith(u'/'))
        base += u'/';
    const SelectionList::Lookup selected(selection);
    int found = 0;
    for (const QString& name : std::as_const(names)) {
        if (!selected.IsSelected(name))
            continue;
        if (found == index)
            return base + name;
        ++found;
    }
    return {};
}

void BackgroundMusic::PlaySelectedMusic(const QString& path)
{
    if (m_silent)
        return;
    // The user asked for this file: no waiting left over from broken tracks.
    m_quickEnds = 0;
    m_holdUntil = 0;
    MusicPlayer& player = EnsurePlayer();
    player.Stop();
    StartFile(path);
}

void BackgroundMusic::Stop()
{
    if (m_player)
        m_player->Stop();
}

void BackgroundMusic::SetPlayerFactory(PlayerFactory makePlayer)
{
    m_makePlayer = std::move(makePlayer);
    m_player.reset();
}

void BackgroundMusic::TrackEnded(MusicPlayer::Ending ending)
{
    const std::int64_t now = m_clock();
    const bool quick = ending == MusicPlayer::Ending::Failed || now - m_startedAt < QuickEndMs;
    m_quickEnds = quick ? m_quickEnds + 1 : 0;
    // The first broken track is simply passed over; only a run of them waits.
    if (m_quickEnds >= 2) {
        const int doublings = std::min(m_quickEnds - 2, 16);
        m_holdUntil = now + std::min(MaxHoldOffMs, QuickEndMs << doublings);
        return;
    }
    if (m_wake)
        m_wake();
}
