/*
 * Checks the mpv-based music player on generated tracks, on files that are not playable audio, and
 * on stopping or destroying it mid-track, along with the decibel-to-volume mapping and the loading
 * of libmpv. Most player tests start a track with PlayFile and then spin a local Qt event loop in
 * WaitForEnd until the player's ended handler fires or a timeout passes. The end report is
 * delivered through that loop. The last test redirects the whole process's standard error into a
 * file with StderrToFile and counts what was printed while ALSA is pointed at a card that does not
 * exist.
 */
#include "cannot_run.h"
#include "platform/audio/mpv_library.h"
#include "platform/audio/mpv_music_player.h"
#include "platform/audio/mpv_volume.h"
#include "test_audio.h"
#include "test_files.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

// Lets mpv's events arrive until the player reports the end of its track.
std::optional<MusicPlayer::Ending> WaitForEnd(MpvMusicPlayer& player, int timeoutMs = 20000)
{
    // Stays empty if the timeout quits the loop first, so a test then fails on the comparison
    // instead of hanging.
    std::optional<MusicPlayer::Ending> ending;
    QEventLoop loop;
    // The handler captures the loop and the result by reference and quits on the first report
    // only.
    player.SetEndedHandler([&](MusicPlayer::Ending e) {
        ending = e;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Cleared before those locals go out of scope, so a later report cannot reach them.
    player.SetEndedHandler({});
    return ending;
}

// Standard error of the whole process (mpv's threads and the libraries it
// loads included) goes to a file while this lives.
class StderrToFile {
public:
    explicit StderrToFile(const QString& path)
        : m_path(path)
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int file = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Replacing descriptor 2 itself, not just the stderr stream, is what also catches writes
        // from mpv's threads and loaded libraries.
        dup2(file, STDERR_FILENO);
        close(file);
    }
    // Restores even when an ASSERT leaves the test early.
    ~StderrToFile() { Restore(); }
    // Only the first call restores; every call rereads the whole file.
    QString Restore()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
            m_saved = -1;
        }
        return QString::fromUtf8(TestFiles::ReadBytes(m_path));
    }

private:
    QString m_path;
    int m_saved = -1;
};

// Runs the event loop for a fixed time so a late report can still reach a handler.
void RunEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// The expected values fit 100 × 10^(dB/60): -2400 is -24 dB, giving 100 × 10^(-0.4) = 39.81. At
// -48 dB and below the result is 0 instead of the 15.85 that curve gives there, and positive
// values are capped at 100.
TEST(MpvVolume, HundredthsOfADecibelBecomeMpvVolume)
{
    const struct {
        int hundredths;
        double volume;
    } cases[] = {
        { 0, 100.0 }, // full
        { 480, 100.0 }, // never louder than full
        { -600, 79.43 }, // -6 dB halves the amplitude: (0.7943)^3 = 0.501
        { -2400, 39.81 }, // level 5
        { -4320, 19.05 }, // level 1
        { -4800, 0.0 }, // level 0: silent
        { -10000, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MpvVolume(c.hundredths), c.volume, 0.01) << c.hundredths;
}

TEST(MpvMusicPlayer, PlaysEachFormatToItsEnd)
{
    QTemporaryDir dir;
    MpvMusicPlayer player("null");
    ASSERT_TRUE(player.IsAvailable());
    // One player serves all four files in turn; Tone.MP3 differs from tone.mp3 only in letter
    // case.
    for (const char* name : { "tone.mp3", "tone.wma", "tone.wav", "Tone.MP3" }) {
        const QString path = dir.path() + "/" + name;
        ASSERT_TRUE(TestAudio::WriteTrack(path, 300)) << name;
        ASSERT_TRUE(player.PlayFile(path));
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_EQ(WaitForEnd(player), MusicPlayer::Ending::PlayedOut) << name;
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST(MpvMusicPlayer, FilesThatAreNotAudioEndAsFailed)
{
    QTemporaryDir dir;
    const QString d = dir.path() + "/";
    TestFiles::WriteBytes(d + "empty.wav", {});
    TestFiles::WriteBytes(d + "text.mp3", "this is not audio\n");
    // A playlist in disguise must not lead the player anywhere else.
    TestFiles::WriteBytes(d + "list.mp3", ("#EXTM3U\n" + d + "real.wav\n").toUtf8());
    TestFiles::WriteBytes(
        d + "stream.mp3", "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:1,\nreal.wav\n#EXT-X-ENDLIST\n");
    // real.wav is playable, so a player that followed either playlist would report PlayedOut
    // instead of Failed.
    TestAudio::WriteWav(d + "real.wav", 200);
    {
        // 2 GB of zeros, without taking the disk space.
        QFile zeros(d + "zeros.wav");
        ASSERT_TRUE(zeros.open(QIODevice::WriteOnly));
        // 2 << 30 bytes is 2 GiB; growing a new file this way fills it with zeros.
        ASSERT_TRUE(zeros.resize(qint64(2) << 30));
    }
    MpvMusicPlayer player("null");
    for (const char* name :
        { "empty.wav", "text.mp3", "list.mp3", "stream.mp3", "missing.mp3", "zeros.wav" }) {
        // missing.mp3 is never written; PlayFile still returns true and the failure comes as the
        // ended report.
        ASSERT_TRUE(player.PlayFile(d + name));
        EXPECT_EQ(WaitForEnd(player, 60000), MusicPlayer::Ending::Failed) << name;
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST(MpvMusicPlayer, OddNamesAndTruncatedFilesStillPlay)
{
    QTemporaryDir dir;
    const QString d = dir.path() + "/";
    // A quote, a command substitution in double quotes, backquotes and a dash-led word, all of
    // which must reach mpv as one plain name.
    const QString odd = d + "it's \"$(touch pwned)\" `id` -x.mp3";
    ASSERT_TRUE(TestAudio::WriteTrack(odd, 300));
    ASSERT_TRUE(TestAudio::WriteTrack(d + "whole.mp3", 1000));
    QByteArray half = TestFiles::ReadBytes(d + "whole.mp3");
    half.truncate(half.size() / 2);
    TestFiles::WriteBytes(d + "half.mp3", half);

    MpvMusicPlayer player("null");
    for (const QString& path : { odd, d + "half.mp3" }) {
        ASSERT_TRUE(player.PlayFile(path));
        EXPECT_EQ(WaitForEnd(player), MusicPlayer::Ending::PlayedOut) << path.toStdString();
    }
    // A file named pwned would exist only if a shell had run the command inside the file name.
    EXPECT_FALSE(QFile::exists("pwned"));
    EXPECT_FALSE(QFile::exists(d + "pwned"));
}

TEST(MpvMusicPlayer, StopEndsTheTrackAtOnceWithoutAReport)
{
    QTemporaryDir dir;
    const QString d = dir.path() + "/";
    ASSERT_TRUE(TestAudio::WriteWav(d + "long.wav", 5000));
    ASSERT_TRUE(TestAudio::WriteWav(d + "short.wav", 200));
    MpvMusicPlayer player("null");
    int reports = 0;
    player.SetEndedHandler([&](MusicPlayer::Ending) { ++reports; });
    player.SetVolume(-2400);
    ASSERT_TRUE(player.PlayFile(d + "long.wav"));
    QThread::msleep(300);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // Lets any late report arrive; the counter must stay at zero.
    RunEventsFor(300);
    EXPECT_EQ(reports, 0);
    // A new track replaces the first; only the new one's end is reported,
    // and as played out.
    ASSERT_TRUE(player.PlayFile(d + "long.wav"));
    // Replaces long.wav before it ends; the first report WaitForEnd sees must be short.wav's
    // PlayedOut.
    ASSERT_TRUE(player.PlayFile(d + "short.wav"));
    EXPECT_EQ(WaitForEnd(player), MusicPlayer::Ending::PlayedOut);
}

TEST(MpvMusicPlayer, EndsCleanlyWhilePlaying)
{
    QTemporaryDir dir;
    // Ten minutes: a player that played it out before ending would hang
    // the test.
    ASSERT_TRUE(TestAudio::WriteWav(dir.path() + "/long.wav", 600000));
    MpvMusicPlayer player("null");
    ASSERT_TRUE(player.PlayFile(dir.path() + "/long.wav"));
    QThread::msleep(200);
    // The test ends mid-track, so destroying the player must stop mpv rather than wait for the
    // end.
    EXPECT_TRUE(player.IsPlaying());
}

TEST(MpvLibrary, OpensTheInstalledLibraryAndSaysWhyAnotherFails)
{
    QString error;
    EXPECT_TRUE(MpvLibrary::Open(MpvLibrary::InstalledNames(), error).has_value()) << error.toStdString();

    // A missing file, then a library that is not libmpv: both reasons are told.
    EXPECT_FALSE(MpvLibrary::Open({ "libbdc-no-such-library.so.9", "libc.so.6" }, error).has_value());
    // Open tries the names in order and, when none works, keeps a reason for each in error.
    EXPECT_TRUE(error.contains("libbdc-no-such-library.so.9")) << error.toStdString();
    EXPECT_TRUE(error.contains("libc.so.6 has no mpv_create")) << error.toStdString();
}

TEST(MpvMusicPlayer, WithoutASoundDeviceOneLineSaysSoForTheWholeRun)
{
    QTemporaryDir dir;
    const QString d = dir.path() + "/";
    ASSERT_TRUE(TestAudio::WriteWav(d + "a.wav", 200));
    ASSERT_TRUE(TestAudio::WriteWav(d + "b.wav", 200));
    // ALSA's default device on a card that is not there: what a machine
    // without sound offers.
    qputenv("ALSA_CARD", "BdcNoSuchCard");
    // Started after ALSA_CARD is set and before either player exists, so all they print is
    // captured.
    StderrToFile said(d + "stderr.txt");
    bool silent = false;
    {
        MpvMusicPlayer player("alsa,null");
        for (const char* name : { "a.wav", "b.wav" }) {
            ASSERT_TRUE(player.PlayFile(d + name));
            EXPECT_EQ(WaitForEnd(player), MusicPlayer::Ending::PlayedOut) << "the tracks go on in silence";
        }
        silent = player.Silent();
    }
    {
        // A later player of the same run says nothing more.
        MpvMusicPlayer player("alsa,null");
        ASSERT_TRUE(player.PlayFile(d + "a.wav"));
        EXPECT_EQ(WaitForEnd(player), MusicPlayer::Ending::PlayedOut);
    }
    // Restored before the skip below so its message reaches the real standard error.
    const QString text = said.Restore();
    qunsetenv("ALSA_CARD");
    if (!silent)
        BDC_CANNOT_RUN("ALSA opened a sound device although ALSA_CARD names none (a sound server's plugin "
                       "takes ALSA's default device here)");
    EXPECT_EQ(text.count("Backdropcycle: no sound device could be opened; music cannot play."), 1)
        << text.toStdString();
    // The only newline in the file is the one ending that message, so the sound libraries printed
    // nothing.
    EXPECT_EQ(text.count('\n'), 1) << "nothing from the sound libraries: " << text.toStdString();
}
