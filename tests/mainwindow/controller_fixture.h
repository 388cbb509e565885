// The pieces the main window's controllers work on, put together without
// frmMain: a plain window with the controls, the media list over a private
// application folder shown in the window's list controls, a timer whose
// steps do nothing, and music that plays nothing.
#pragma once

#include "core/event_loop_turns.h"
#include "display/show_timer.h"
#include "fake_music_player.h"
#include "main_fixture.h"
#include "mainwindow/main_controls.h"
#include "mainwindow/slideshow_controller.h"
#include "mainwindow/window_faces.h"
#include "media/media_library.h"
#include "media/media_list_view.h"
#include "media/media_list_widget.h"
#include "media/selections.h"
#include "music/background_music.h"
#include "test_files.h"

#include <QLabel>
#include <QScrollBar>
#include <QWidget>

// A timer whose steps do nothing, in the normal window.
inline ShowTimer::Steps IdleSteps()
{
    return { .displayMode = [] { return DisplayMode::Normal; },
        .setBusyCursor = [](bool) {},
        .resetScrollRange = [] {},
        .showPreview = [] {},
        .playNextSlide = [] { return false; },
        .playMusicTick = [] { return false; } };
}

struct ControllerFixture : MainFixture {
    QWidget window;
    MainControls controls { window };
    MainWindowState state;
    int arranged = 0;
    WindowFaces faces { controls, [this] { ++arranged; } };
    MediaLibrary library { settings, appFolder };
    MediaListView view { library, *controls.lstImages, *controls.lblPath, *controls.Pathlabel,
        *controls.hsclImageSelection };
    Selections selections { settings, library };
    EventLoopTurns turns;
    ShowTimer timer { IdleSteps() };
    QStringList musicCalls;
    BackgroundMusic music { settings.Table(), appFolder,
        [this] { return std::make_unique<FakeMusicPlayer>(&musicCalls); }, [] {} };
    SlideshowController slideshow { controls, state, settings.Table(), library, timer, faces, turns };

    // A picture folder with the given pictures, listed in Images mode.
    QString ListPictures(const QStringList& names)
    {
        const QString folder = MakeFolder(dir.path() + "/pictures/");
        for (const QString& name : names)
            TestFiles::WritePicture(folder + name, 8, 6, Qt::darkGreen);
        settings.Table().SetSettingValue("Image Path", folder);
        library.LoadImageList(library.LoadCurrentFolder(), false);
        return folder;
    }
};
