/*
 * Tests the main window's button controller on the shared controller fixture: which mouse buttons
 * run a command, which buttons open the option menu on a right press, and when the wallpaper and
 * screen saver buttons are enabled and what they say.
 */
#include "app/session_factories.h"
#include "controller_fixture.h"
#include "mainwindow/button_controller.h"
#include "mainwindow/button_options_menu.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {
struct ButtonFixture : ControllerFixture {
    int exits = 0;
    // The exit callback only counts calls, so a test can see the exit command run without anything
    // closing.
    ButtonController buttons { controls, settings, registry, appFolder, library, timer,
        SessionWindowFactories().MakeDesktop, [this] { ++exits; }, turns };
};
} // namespace

TEST(ButtonController, LeftPressesRunTheirCommands)
{
    ButtonFixture f;
    const QString folder = f.ListPictures({ "a.bmp" });

    // A middle press on button 0 does nothing; only the left press runs the exit.
    f.buttons.cmdOperation_MouseDown(0, Qt::MiddleButton, {});
    EXPECT_EQ(f.exits, 0);
    f.buttons.cmdOperation_MouseDown(0, Qt::LeftButton, {});
    EXPECT_EQ(f.exits, 1);

    // The reload button lists the folder anew, with a picture added meanwhile.
    TestFiles::WritePicture(folder + "b.bmp", 4, 4, Qt::red);
    f.timer.SetState(TickState::SkipOne);
    // Button 3 lists the folder again, picking up b.bmp written after the first listing, and moves
    // the timer from SkipOne back to RunSteps.
    f.buttons.cmdOperation_MouseDown(3, Qt::LeftButton, {});
    EXPECT_EQ(f.controls.lstImages->count(), 2);
    EXPECT_EQ(f.timer.State(), TickState::RunSteps);
}

TEST(ButtonController, ARightPressOpensTheOptionMenuOfTheWallpaperAndScreenSaverButtonsOnly)
{
    ButtonFixture f;
    f.controls.Ps.SetTag("/pictures/a.bmp");
    f.buttons.UpdateScreenSaverButtons();
    // A right press on button 2 shows the option menu, titled with that button's text.
    f.buttons.cmdOperation_MouseDown(2, Qt::RightButton, QPoint(10, 10));
    EXPECT_TRUE(f.controls.ButtonOptions->isVisible());
    EXPECT_EQ(f.controls.ButtonOptions->title(), f.controls.cmdOperation[2]->text());
    f.controls.ButtonOptions->hide();

    f.buttons.cmdOperation_MouseDown(3, Qt::RightButton, QPoint(10, 10));
    // Button 3 has no option menu, so the right press leaves it hidden.
    EXPECT_FALSE(f.controls.ButtonOptions->isVisible());
}

TEST(ButtonController, SetToWallpaperIsEnabledExactlyWhenAPictureIsPreviewed)
{
    ButtonFixture f;
    f.buttons.UpdateScreenSaverButtons();
    EXPECT_FALSE(f.controls.cmdOperation[2]->isEnabled());
    // No screen saver of ours is installed: a press would install it.
    EXPECT_EQ(f.controls.cmdOperation[1]->text(), "Set Scree&n Saver");
    EXPECT_TRUE(f.buttons.ScreenSaverButtonTag());
    f.controls.Ps.SetTag("/pictures/a.bmp");
    f.buttons.UpdateScreenSaverButtons();
    EXPECT_TRUE(f.controls.cmdOperation[2]->isEnabled());
}
