/*
 * Tests the slideshow controller through a ControllerFixture. The tests cover how presses and
 * double-clicks on the preview start and stop the pattern player, how the full-screen face is
 * entered and left, and how pictures that are gone or a quitting window stop the stepping. They
 * also check that a failed preview keeps the last readable picture. Ticked pictures are stored
 * under the picture folder's path as key, and the selected patterns as a list; both are comma
 * lists ending in a comma.
 */
#include "controller_fixture.h"
#include "display/preview_widget.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

TEST(SlideshowController, PreviewPressesStartTheShowAndTheMenuStopsIt)
{
    ControllerFixture f;
    // A right press opens the image menu; its play item reads Play Patterns while nothing plays.
    f.slideshow.Pd_MouseDown(Qt::RightButton, QPoint(1, 1));
    EXPECT_EQ(f.slideshow.PlayPatterns()->text(), "Play Patterns");
    f.slideshow.ImageMenu()->hide();
    // A left press starts the player even though nothing is ticked.
    f.slideshow.Pd_MouseDown(Qt::LeftButton, QPoint(1, 1));
    EXPECT_TRUE(f.slideshow.Player().IsPlaying());
    // With nothing ticked nothing plays, and the menu does not pretend it does.
    f.slideshow.Pd_MouseDown(Qt::RightButton, QPoint(1, 1));
    EXPECT_EQ(f.slideshow.PlayPatterns()->text(), "Play Patterns");
    f.slideshow.ImageMenu()->hide();

    f.ListPictures({ "a.bmp", "b.bmp" });
    // Ticking both pictures and two patterns makes the next right press offer Stop.
    f.settings.Table().SetSettingValue(f.dir.path() + "/pictures/", "a.bmp,b.bmp,");
    f.settings.Table().SetSettingValue("Selected Patterns", "Pattern 1,Pattern 2,");
    f.slideshow.Pd_MouseDown(Qt::RightButton, QPoint(1, 1));
    EXPECT_EQ(f.slideshow.PlayPatterns()->text(), "Stop Playing Patterns");
    f.slideshow.ImageMenu()->hide();
    f.slideshow.PlayPatterns()->trigger();
    EXPECT_FALSE(f.slideshow.Player().IsPlaying());
}

TEST(SlideshowController, DoubleClickTurnsTheNormalWindowIntoTheFullScreenShow)
{
    ControllerFixture f;
    f.window.show();
    f.slideshow.Pd_DblClick();
    EXPECT_EQ(f.state.Mode, DisplayMode::FullScreen);
    EXPECT_EQ(f.timer.State(), TickState::RunSteps);
    EXPECT_TRUE(f.slideshow.Player().IsPlaying());
    EXPECT_TRUE(f.window.isFullScreen());
    EXPECT_FALSE(f.controls.lstImages->isVisible());
    EXPECT_EQ(f.arranged, 1);
    // Pictures are playing: the pointer is hidden over the show.
    EXPECT_EQ(f.window.cursor().shape(), Qt::BlankCursor);

    // In the full-screen face a second double-click unloads the window.
    f.slideshow.Pd_DblClick();
    EXPECT_FALSE(f.window.isVisible());
}

TEST(SlideshowController, AShowWhosePicturesAreGoneLetsTheTimerRest)
{
    ControllerFixture f;
    f.ListPictures({ "a.bmp", "b.bmp" });
    // Renamed or deleted elsewhere since they were ticked.
    f.settings.Table().SetSettingValue(f.dir.path() + "/pictures/", "old-a.bmp,old-b.bmp,");
    f.settings.Table().SetSettingValue("Selected Patterns", "Pattern 1,Pattern 2,");
    // LeftPress starts the player, yet no ticked name exists in the folder, so every step shows
    // nothing.
    f.slideshow.Player().LeftPress();
    for (int step = 1; step <= 3; ++step)
        EXPECT_FALSE(f.slideshow.PlayNextSlide()) << step;
    EXPECT_EQ(f.slideshow.Player().PictureIndex(), 1) << "the counter still moves";

    // Through the timer: a tick with nothing shown rests at the idle pace.
    ShowTimer::Steps steps = IdleSteps();
    // Only playNextSlide comes from the controller; a tick where it returns false sets the
    // interval to IdleIntervalMs.
    steps.playNextSlide = [&f] { return f.slideshow.PlayNextSlide(); };
    ShowTimer timer(steps);
    timer.Start();
    timer.Tick();
    EXPECT_EQ(timer.Interval(), ShowTimer::IdleIntervalMs);
}

TEST(SlideshowController, AnUnloadingWindowStartsNothingAndDoesNotWait)
{
    ControllerFixture f;
    f.ListPictures({ "a.bmp", "b.bmp" });
    f.settings.Table().SetSettingValue(f.dir.path() + "/pictures/", "a.bmp,b.bmp,");
    f.settings.Table().SetSettingValue("Selected Patterns", "Pattern 1,Pattern 2,");
    f.settings.Table().SetSettingValue("Rotate Wallpaper Timer", "3600");
    f.slideshow.Player().LeftPress();
    // With Quitting set, PlayNextSlide returns false without moving the index, and Pause returns
    // true at once despite the 3600 setting.
    f.state.Quitting = true;
    EXPECT_FALSE(f.slideshow.PlayNextSlide());
    EXPECT_EQ(f.slideshow.Player().PictureIndex(), 0);
    // An hour's pause returns at once.
    EXPECT_TRUE(f.slideshow.Pause());
}

TEST(SlideshowController, PreviewsAReadablePictureAndKeepsTheOldOneOtherwise)
{
    ControllerFixture f;
    const QString folder = f.ListPictures({ "a.bmp" });
    f.controls.Pd->resize(80, 60);
    f.controls.Pd->Box().SetSize(QSize(80, 60));
    // The fixture's a.bmp reads dark green at the centre of the 80 by 60 box.
    ASSERT_TRUE(f.slideshow.PreviewPicture(folder + "a.bmp"));
    EXPECT_EQ(f.controls.Ps.Tag(), folder + "a.bmp");
    EXPECT_EQ(f.controls.Pd->Box().Image().pixelColor(40, 30), QColor(Qt::darkGreen));

    QFile broken(folder + "broken.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // A file holding text instead of image data fails to preview, and the tag still names a.bmp.
    EXPECT_FALSE(f.slideshow.PreviewPicture(folder + "broken.jpg"));
    EXPECT_EQ(f.controls.Ps.Tag(), folder + "a.bmp");
}
