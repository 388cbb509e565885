/*
 * Checks how CreateDesktopBackend chooses a back end from XDG_CURRENT_DESKTOP, WAYLAND_DISPLAY,
 * DISPLAY and SWAYSOCK in an environment built from scratch, and names each choice. The fallback,
 * named none, runs no process and reports failure.
 */
#include "platform/desktop/desktop_backend.h"
#include "platform/system/process_runner.h"

#include <gtest/gtest.h>

TEST(DesktopSelection, SessionDecidesTheBackend)
{
    struct Case {
        const char* Desktop;
        const char* Wayland;
        const char* Display;
        const char* Expected;
    };
    // Colon-separated lists and Unity map to GNOME. An unknown Wayland compositor gets none even
    // with DISPLAY set, while an unknown desktop with only DISPLAY gets X11. Empty values count as
    // none.
    const Case cases[] = {
        { "GNOME", "wayland-0", ":0", "GNOME" },
        { "ubuntu:GNOME", nullptr, ":0", "GNOME" },
        { "Budgie:GNOME", nullptr, ":0", "GNOME" },
        { "Unity", nullptr, ":0", "GNOME" },
        { "KDE", "wayland-0", ":0", "KDE" },
        { "XFCE", nullptr, ":0", "XFCE" },
        { "X-Cinnamon", nullptr, ":0", "Cinnamon" },
        { "MATE", nullptr, ":0", "MATE" },
        { "LXQt", nullptr, ":0", "LXQt" },
        { "sway", "wayland-1", nullptr, "sway" },
        { "Hyprland", "wayland-1", ":1", "none" },
        { nullptr, "wayland-0", nullptr, "none" },
        { nullptr, nullptr, ":0", "X11" },
        { "i3", nullptr, ":0", "X11" },
        { "", nullptr, "", "none" },
        { nullptr, nullptr, nullptr, "none" },
    };
    RecordingProcessRunner runner;
    for (const Case& c : cases) {
        // An empty environment rather than the system one, so the host's own session cannot affect
        // the result.
        QProcessEnvironment env;
        if (c.Desktop)
            env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QString::fromLatin1(c.Desktop));
        if (c.Wayland)
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.Wayland));
        if (c.Display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.Display));
        const auto backend = CreateDesktopBackend(env, runner);
        // A back end object is returned for every case, including none.
        ASSERT_TRUE(backend);
        EXPECT_EQ(backend->Name(), QString::fromLatin1(c.Expected))
            << (c.Desktop ? c.Desktop : "-") << " / " << (c.Wayland ? c.Wayland : "-");
    }

    // SWAYSOCK without XDG_CURRENT_DESKTOP is enough to choose sway.
    QProcessEnvironment swaySocket;
    swaySocket.insert(QStringLiteral("SWAYSOCK"), QStringLiteral("/run/user/1/sway-ipc.sock"));
    swaySocket.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
    EXPECT_EQ(CreateDesktopBackend(swaySocket, runner)->Name(), QStringLiteral("sway"));

    // The fallback does nothing and says so.
    EXPECT_FALSE(
        CreateDesktopBackend(QProcessEnvironment(), runner)->SetWallpaper("/a.bmp", WallpaperMode::Center));
    // The runner is shared by every case, so an empty call list shows that neither creating back
    // ends nor the fallback ran any process.
    EXPECT_TRUE(runner.Calls().empty());
}
