// The gap between two background tracks, with the slideshow off:
//   music_gap_bench FOLDER TRACK_MS
// plays every music file of FOLDER (each TRACK_MS long) through the real
// player into mpv's null output, driven by the rotation timer exactly as the
// main window drives it, and prints for every change of track:
//   wait_ms  from the end of a track (as mpv reports it) to the start of the
//            next one being asked for: the timer and the music step;
//   gap_ms   the time between two track ends less one track's length: what a
//            listener waits between tracks, mpv's loading included.
#include "core/app_texts.h"
#include "core/media_files.h"
#include "core/settings_table.h"
#include "display/show_timer.h"
#include "media/media_scan.h"
#include "music/background_music.h"
#include "platform/audio/mpv_music_player.h"
#include "process_cpu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The real player, with the time of every start and end noted.
class TimedPlayer : public MusicPlayer {
public:
    TimedPlayer(const QElapsedTimer& clock, std::vector<double>& starts, std::vector<double>& ends)
        : m_clock(clock)
        , m_starts(starts)
        , m_ends(ends)
    {
        m_player.SetEndedHandler([this](Ending ending) {
            m_ends.push_back(m_clock.nsecsElapsed() / 1e6);
            ReportEnded(ending);
        });
    }
    bool PlayFile(const QString& path) override
    {
        m_starts.push_back(m_clock.nsecsElapsed() / 1e6);
        return m_player.PlayFile(path);
    }
    void Stop() override { m_player.Stop(); }
    bool IsPlaying() override { return m_player.IsPlaying(); }
    void SetVolume(int hundredths) override { m_player.SetVolume(hundredths); }

private:
    MpvMusicPlayer m_player { "null" };
    const QElapsedTimer& m_clock;
    std::vector<double>& m_starts;
    std::vector<double>& m_ends;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 3) {
        std::fprintf(stderr, "usage: music_gap_bench FOLDER TRACK_MS\n");
        return 2;
    }
    QString folder = QString::fromLocal8Bit(argv[1]);
    if (!folder.endsWith('/'))
        folder += '/';
    const double trackMs = QString::fromLocal8Bit(argv[2]).toDouble();
    const QStringList tracks = MediaScan::ListFiles(folder, IsMusicFile);

    SettingsTable settings;
    settings.SetSettingValue(SettingNames::MusicPath, folder);
    settings.SetSettingValue(folder, tracks.join(',') + ',');
    settings.SetSettingValue(SettingNames::MusicVolume, QStringLiteral("5"));

    QElapsedTimer clock;
    std::vector<double> starts;
    std::vector<double> ends;
    // A window with the slideshow off: the timer runs only the music step.
    BackgroundMusic* musicStep = nullptr;
    ShowTimer timer({ .displayMode = [] { return DisplayMode::Normal; },
        .setBusyCursor = [](bool) {},
        .resetScrollRange = [] {},
        .showPreview = [] {},
        .playNextSlide = [] { return false; },
        .playMusicTick = [&] { return musicStep->PlayMusicTick(); } });
    BackgroundMusic music(
        settings, QString(), [&] { return std::make_unique<TimedPlayer>(clock, starts, ends); },
        [&] { timer.Wake(); });
    musicStep = &music;

    clock.start();
    const double cpu0 = CpuSeconds();
    timer.Start();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (ends.size() >= static_cast<std::size_t>(tracks.size()))
            app.quit();
    });
    watch.start(20);
    app.exec();
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = CpuSeconds() - cpu0;

    std::vector<double> waits;
    std::vector<double> gaps;
    std::printf("%8s %10s %10s\n", "change", "wait_ms", "gap_ms");
    for (std::size_t i = 1; i < ends.size() && i < starts.size(); ++i) {
        waits.push_back(starts[i] - ends[i - 1]);
        gaps.push_back(ends[i] - ends[i - 1] - trackMs);
        std::printf("%8zu %10.1f %10.1f\n", i, waits.back(), gaps.back());
    }
    std::printf("median wait %.1f ms, median gap %.1f ms over %zu changes; cpu %.1f %% of one core\n",
        Median(waits), Median(gaps), gaps.size(), 100.0 * cpu / wall);
    return 0;
}
