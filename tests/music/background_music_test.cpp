#include "core/media_files.h"
#include "core/settings_table.h"
#include "fake_music_player.h"
#include "music/background_music.h"
#include "platform/audio/mpv_music_player.h"
#include "test_audio.h"
#include "test_files.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

// Lists print as their texts when a check fails.
void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '"' << list.join("\", \"").toStdString() << '"';
}

namespace {

struct MusicFixture {
    QTemporaryDir dir;
    QString appFolder = dir.path() + "/app/";
    QString music = dir.path() + "/music/";
    SettingsTable settings;
    QStringList log;
    FakeMusicPlayer* player = nullptr;
    int wakes = 0;
    std::int64_t now = 100000;
    BackgroundMusic background { settings, appFolder,
        [this] {
            auto made = std::make_unique<FakeMusicPlayer>(&log);
            player = made.get();
            return made;
        },
        [this] { ++wakes; }, [this] { return now; } };

    MusicFixture()
    {
        QDir().mkpath(appFolder);
        settings.SetSettingValue("Music Volume", "10,0,1,2,3,4,5,6,7,8,9,10");
    }

    // Empty files are enough: the fake player never opens them.
    void MakeFiles(const QString& folder, const QStringList& names)
    {
        for (const QString& name : names)
            TestFiles::WriteBytes(folder + name, "x");
    }
    void UseFolder(const QString& stored, const QString& selection)
    {
        settings.SetSettingValue("Music Path", stored);
        settings.SetSettingValue(stored, selection);
    }
    // Runs ticks and returns what the player was asked meanwhile, without
    // the volume lines.
    QStringList Tick(int ticks = 1)
    {
        log.clear();
        for (int i = 0; i < ticks; ++i)
            background.PlayMusicTick();
        return log.filter(QRegularExpression("^(?!volume)"));
    }
};

// The real player in a test: every start and every end written down.
class LoggingPlayer : public MusicPlayer {
public:
    explicit LoggingPlayer(QStringList* log)
        : m_log(log)
    {
        m_player.SetEndedHandler([this](Ending ending) {
            *m_log << (ending == Ending::PlayedOut ? "end " : "failed ") + m_current;
            ReportEnded(ending);
        });
    }
    bool PlayFile(const QString& path) override
    {
        m_current = QFileInfo(path).fileName();
        *m_log << "start " + m_current;
        return m_player.PlayFile(path);
    }
    void Stop() override { m_player.Stop(); }
    bool IsPlaying() override { return m_player.IsPlaying(); }
    void SetVolume(int hundredths) override { m_player.SetVolume(hundredths); }

private:
    MpvMusicPlayer m_player { "null" };
    QStringList* m_log;
    QString m_current;
};

// The selected names in the order the list shows them.
QStringList ListingOrder(const QString&, QStringList selected)
{
    std::sort(selected.begin(), selected.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return selected;
}

} // namespace

TEST(BackgroundMusic, SelectedTracksPlayInTheListsOrderThenStartAgain)
{
    MusicFixture f;
    // Enough names that the folder's own order cannot match the list's by chance.
    f.MakeFiles(f.music,
        { "Delta.mp3", "alpha.wav", "hotel.wma", "Charlie.wma", "bravo.mp3", "Golf.mp3", "echo.mp3",
            "foxtrot.wav", "unselected.mp3", "notes.txt", ".hidden.mp3" });
    // A selected name that is not music, or hidden, is not in the list and
    // does not end the round.
    f.UseFolder(f.music,
        "hotel.wma,notes.txt,echo.mp3,Golf.mp3,alpha.wav,.hidden.mp3,Delta.mp3,foxtrot.wav,bravo.mp3,"
        "Charlie.wma,");
    const QStringList order = { "alpha.wav", "bravo.mp3", "Charlie.wma", "Delta.mp3", "echo.mp3",
        "foxtrot.wav", "Golf.mp3", "hotel.wma" };

    for (const QString& name : order) {
        EXPECT_EQ(f.Tick(), QStringList { "play " + name });
        // Nothing more while the track plays.
        EXPECT_EQ(f.Tick(3), QStringList());
        f.now += 3000;
        f.player->End();
    }
    EXPECT_EQ(f.wakes, 8);
    EXPECT_EQ(f.background.MusicTrackIndex(), 8);
    // One tick finds no track and asks for the next tick at once ...
    EXPECT_TRUE(f.background.PlayMusicTick());
    EXPECT_EQ(f.log.filter("play"), QStringList());
    EXPECT_EQ(f.background.MusicTrackIndex(), 0);
    // ... which starts the first track again.
    EXPECT_EQ(f.Tick(), QStringList { "play " + order[0] });
}

TEST(BackgroundMusic, VolumeLevels)
{
    const struct {
        const char* setting;
        QStringList calls; // of one tick while a track plays
    } cases[] = {
        { "10,0,1", { "volume 0" } },
        { "5", { "volume -2400" } },
        { "1", { "volume -4320" } },
        { " 4.5 ", { "volume -2880" } }, // half to even: 4
        { "5.5", { "volume -1920" } },
        { "11", { "volume 0" } }, // held at full
        { "0", { "stop", "volume -4800" } },
        { "-3", { "stop", "volume -4800" } }, // held at off
        { "0.4", { "stop", "volume -4800" } },
        { "loud", {} }, // not a number: the music is left as it is
        { "", {} },
    };
    for (const auto& c : cases) {
        MusicFixture f;
        f.MakeFiles(f.music, { "a.mp3" });
        f.UseFolder(f.music, "a.mp3,");
        f.background.PlayMusicTick();
        f.settings.SetSettingValue("Music Volume", c.setting);
        f.log.clear();
        f.background.PlayMusicTick();
        EXPECT_EQ(f.log, c.calls) << c.setting;
    }
}

TEST(BackgroundMusic, LevelZeroStopsOnEveryTickAndRaisingItResumes)
{
    MusicFixture f;
    f.MakeFiles(f.music, { "a.mp3", "b.mp3" });
    f.UseFolder(f.music, "a.mp3,b.mp3,");
    const QStringList order = ListingOrder(f.music, { "a.mp3", "b.mp3" });
    f.background.PlayMusicTick();
    f.settings.SetSettingValue("Music Volume", "0");
    f.log.clear();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f.background.PlayMusicTick());
    EXPECT_EQ(f.log, QStringList({ "stop", "volume -4800", "stop", "volume -4800", "stop", "volume -4800" }));
    f.settings.SetSettingValue("Music Volume", "3");
    EXPECT_EQ(f.Tick(), QStringList { "play " + order[1] });
}

TEST(BackgroundMusic, NothingToPlayStartsNothingAndStaysIdle)
{
    MusicFixture f;
    // Level 0 and no selection at all: not even a player is made.
    f.settings.SetSettingValue("Music Volume", "0");
    EXPECT_FALSE(f.background.PlayMusicTick());
    f.settings.SetSettingValue("Music Volume", "7");
    EXPECT_FALSE(f.background.PlayMusicTick());
    EXPECT_EQ(f.player, nullptr);

    const struct {
        const char* what;
        QStringList files;
        QString selection;
    } cases[] = {
        { "empty selection", { "a.mp3" }, "" },
        { "selected name gone", { "a.mp3" }, "gone.mp3," },
        { "selected file is not music", { "a.txt" }, "a.txt," },
        { "folder missing", {}, "a.mp3," },
    };
    for (const auto& c : cases) {
        MusicFixture f;
        f.MakeFiles(f.music, c.files);
        f.UseFolder(f.music, c.selection);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(f.background.PlayMusicTick()) << c.what;
        EXPECT_EQ(f.log.filter("play"), QStringList()) << c.what;
        EXPECT_EQ(f.background.MusicTrackIndex(), 0) << c.what;
    }
}

TEST(BackgroundMusic, FolderThatVanishesResetsTheSequence)
{
    MusicFixture f;
    f.MakeFiles(f.music, { "a.mp3", "b.mp3" });
    f.UseFolder(f.music, "a.mp3,b.mp3,");
    f.Tick();
    f.player->End();
    ASSERT_TRUE(QDir(f.music).removeRecursively());
    EXPECT_EQ(f.Tick(2), QStringList());
    EXPECT_EQ(f.background.MusicTrackIndex(), 0);
}

TEST(BackgroundMusic, StoredPathForms)
{
    const struct {
        const char* stored; // "%app%" and "%dir%" stand for the folders
        const char* folder; // where the files are made
        QStringList selectedNames; // the selection stored under the whole value
        QStringList plays; // in the order of the listing
    } cases[] = {
        { ".\\Music\\*.*", "%app%Music/", { "a.mp3", "b.mp3" }, { "a.mp3", "b.mp3" } },
        { "./Music/", "%app%Music/", { "a.mp3" }, { "a.mp3" } },
        { "%dir%music/*.*", "%dir%music/", { "a.mp3" }, { "a.mp3" } },
        // A folder with a comma in its name is the whole folder, not its start.
        { "%dir%Rock, Pop/", "%dir%Rock, Pop/", { "a.mp3" }, { "a.mp3" } },
        // xa.mp3, selects a.mp3 as well.
        { "%dir%music/", "%dir%music/", { "xa.mp3" }, { "a.mp3", "xa.mp3" } },
    };
    for (const auto& c : cases) {
        MusicFixture f;
        auto expand = [&](QString text) {
            return text.replace("%app%", f.appFolder).replace("%dir%", f.dir.path() + "/");
        };
        const QString folder = expand(c.folder);
        f.MakeFiles(folder, { "a.mp3", "b.mp3", "xa.mp3" });
        f.settings.SetSettingValue("Music Path", expand(c.stored));
        QString selection;
        for (const QString& name : c.selectedNames)
            selection += name + ",";
        f.settings.SetSettingValue(expand(c.stored), selection);

        QStringList played;
        for (int i = 0; i < c.plays.size(); ++i) {
            played << f.Tick().join("").remove("play ");
            if (f.player)
                f.player->End();
        }
        played.sort();
        EXPECT_EQ(played, c.plays) << c.stored;
    }
}

TEST(BackgroundMusic, SingleStoredFilePlaysAgainWhenItStops)
{
    MusicFixture f;
    f.MakeFiles(f.music, { "one.mp3" });
    f.settings.SetSettingValue("Music Path", f.music + "one.mp3");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(f.Tick(2), QStringList { "play one.mp3" });
        f.now += 60000;
        f.player->End();
    }
    EXPECT_EQ(f.background.MusicTrackIndex(), 0);
    f.settings.SetSettingValue("Music Path", f.music + "one.txt");
    TestFiles::WriteBytes(f.music + "one.txt", "x");
    EXPECT_EQ(f.Tick(), QStringList());
}

TEST(BackgroundMusic, BrokenTrackIsPassedOverAndARunOfThemWaits)
{
    MusicFixture f;
    f.MakeFiles(f.music, { "a.mp3", "b.mp3", "c.mp3" });
    f.UseFolder(f.music, "a.mp3,b.mp3,c.mp3,");
    const QStringList order = ListingOrder(f.music, { "a.mp3", "b.mp3", "c.mp3" });

    // One broken track: the next one starts at the next tick.
    f.Tick();
    f.player->End(MusicPlayer::Ending::Failed);
    EXPECT_EQ(f.wakes, 1);
    EXPECT_EQ(f.Tick(), QStringList { "play " + order[1] });
    // A second track in a row that fails (or ends at once) holds the next
    // start back: 1 s, then 2 s, ...
    f.player->End(MusicPlayer::Ending::Failed);
    EXPECT_EQ(f.wakes, 1);
    EXPECT_EQ(f.Tick(), QStringList());
    f.now += BackgroundMusic::QuickEndMs;
    EXPECT_EQ(f.Tick(), QStringList { "play " + order[2] });
    f.now += 10;
    f.player->End(MusicPlayer::Ending::PlayedOut);
    f.now += 2 * BackgroundMusic::QuickEndMs - 1;
    EXPECT_EQ(f.Tick(2), QStringList());
    f.now += 1;
    EXPECT_TRUE(f.background.PlayMusicTick()); // the round ended
    EXPECT_EQ(f.Tick(), QStringList { "play " + order[0] });

    // A track that plays for a while ends the run.
    f.now += 5000;
    f.player->End();
    EXPECT_EQ(f.wakes, 2);
    EXPECT_EQ(f.Tick(), QStringList { "play " + order[1] });

    // However long the run, the wait never grows past the cap.
    for (int i = 0; i < 40; ++i) {
        f.player->End(MusicPlayer::Ending::Failed);
        f.now += BackgroundMusic::MaxHoldOffMs;
        // Bounded: a fault that keeps asking for a prompt tick fails here
        // instead of hanging the suite.
        int ticks = 0;
        while (f.background.PlayMusicTick() && ticks < 10)
            ++ticks;
        ASSERT_LT(ticks, 10) << i << ": every tick asked for another";
        ASSERT_TRUE(f.player->IsPlaying()) << i;
    }
}

TEST(BackgroundMusic, ClickedFilePlaysAtOnceAndTheSequenceResumes)
{
    MusicFixture f;
    f.MakeFiles(f.music, { "a.mp3", "b.mp3", "clicked.wav" });
    f.UseFolder(f.music, "a.mp3,b.mp3,");
    const QStringList order = ListingOrder(f.music, { "a.mp3", "b.mp3" });
    f.Tick();
    f.log.clear();
    f.background.PlaySelectedMusic(f.music + "clicked.wav");
    EXPECT_EQ(f.log, QStringList({ "stop", "play clicked.wav" }));
    EXPECT_EQ(f.Tick(), QStringList());
    f.player->End();
    EXPECT_EQ(f.Tick(), QStringList { "play " + order[1] });
}

TEST(BackgroundMusic, RealPlayerPlaysShortTracksOneAfterAnother)
{
    MusicFixture f;
    for (const char* name : { "one.wav", "two.mp3", "three.wma" })
        ASSERT_TRUE(TestAudio::WriteTrack(f.music + name, 250)) << name;
    f.UseFolder(f.music, "one.wav,two.mp3,three.wma,");
    const QStringList order = ListingOrder(f.music, { "one.wav", "two.mp3", "three.wma" });

    QStringList events;
    BackgroundMusic background(
        f.settings, f.appFolder, [&] { return std::make_unique<LoggingPlayer>(&events); }, [] {});
    QDeadlineTimer deadline(30000);
    while (events.filter("start").size() < 4 && !deadline.hasExpired()) {
        if (background.PlayMusicTick())
            events << "round ended";
        QTest::qWait(5);
    }
    EXPECT_EQ(events,
        QStringList({ "start " + order[0], "end " + order[0], "start " + order[1], "end " + order[1],
            "start " + order[2], "end " + order[2], "round ended", "start " + order[0] }));
}

TEST(BackgroundMusic, ASilentShowPlaysNothingAndStopsWhatPlays)
{
    // Under the screen saver the shows that did not get the music lock are silent.
    MusicFixture f;
    f.MakeFiles(f.music, { "a.mp3" });
    f.UseFolder(f.music, "a.mp3,");
    EXPECT_EQ(f.Tick(), QStringList { "play a.mp3" });
    f.background.SetSilent(true);
    EXPECT_EQ(f.log.filter("stop"), QStringList { "stop" });
    f.log.clear();
    f.player->End();
    EXPECT_EQ(f.Tick(5), QStringList());
    f.background.PlaySelectedMusic(f.music + "a.mp3");
    EXPECT_EQ(f.log.filter("play"), QStringList());
    f.background.SetSilent(false);
    f.now += 3000;
    EXPECT_TRUE(f.Tick(3).contains("play a.mp3")) << "the music comes back with the lock";
}
