// What the program's start-up hands the window: how to make its music player
// and the desktop that "Set to Wallpaper" and the cache commands talk to.
// Tests hand in recording ones.
#pragma once

#include <functional>
#include <memory>

class DesktopBackend;
class MusicPlayer;

struct WindowFactories {
    // Called when music first plays.
    std::function<std::unique_ptr<MusicPlayer>()> MakeMusicPlayer;
    // Called on the worker thread for each use.
    std::function<std::unique_ptr<DesktopBackend>()> MakeDesktop;
};
