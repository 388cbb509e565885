/*
 * Drives a whole main window with a fake music player that appends each call it gets to log. The
 * test checks three things: the timer's music step plays the ticked track, a left click on a row
 * in music mode stops and then plays that row, and closing the window stops playback.
 */
#include "app/session_factories.h"
#include "fake_music_player.h"
#include "main_fixture.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_popup_menu.h"
#include "media/media_list_widget.h"
#include "music/background_music.h"
#include "test_files.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(frmMainMusic, TickPlaysTheSelectionAClickPlaysARowAndClosingStops)
{
    MainFixture f;
    const QString music = f.appFolder + "Music/";
    TestFiles::WriteBytes(music + "a.mp3", "x");
    TestFiles::WriteBytes(music + "b.mp3", "x");
    f.settings.Table().SetSettingValue("Music Path", music);
    // The key is the music folder itself, and the comma-ended value ticks only b.mp3.
    f.settings.Table().SetSettingValue(music, "b.mp3,");
    f.settings.Table().SetSettingValue("Music Volume", "5,0,10");
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    QStringList log;
    window.Music().SetPlayerFactory([&] { return std::make_unique<FakeMusicPlayer>(&log); });
    window.Initialize();
    window.ShowNormal(9000, 6000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The timer's music step starts the selected track.
    EXPECT_FALSE(window.Music().PlayMusicTick());
    EXPECT_EQ(log.filter("play"), QStringList { "play b.mp3" });

    window.Controls().PopupMenu->ShowMusic->trigger();
    MediaListWidget* list = window.Controls().lstImages;
    ASSERT_EQ(list->RowText(0), "a.mp3");
    log.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    // Only the first two log entries are compared, so later calls caused by the click don't
    // matter.
    EXPECT_EQ(log.mid(0, 2), QStringList({ "stop", "play a.mp3" }));

    log.clear();
    window.close();
    EXPECT_EQ(log, QStringList { "stop" });
}
