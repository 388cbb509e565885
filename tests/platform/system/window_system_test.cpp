#include "platform/system/window_system.h"

#include <gtest/gtest.h>

TEST(WindowSystem, AWaylandSessionRunsNativelyUnlessSomethingSaysOtherwise)
{
    struct Case {
        QStringList variables;
        QByteArray expected;
    };
    const Case cases[] = {
        { { "WAYLAND_DISPLAY=wayland-1" }, "wayland;xcb" },
        // sway with XWayland running: still natively.
        { { "WAYLAND_DISPLAY=wayland-1", "DISPLAY=:0" }, "wayland;xcb" },
        { { "DISPLAY=:0" }, "" },
        { {}, "" },
        // The user's own choice stands.
        { { "WAYLAND_DISPLAY=wayland-1", "QT_QPA_PLATFORM=xcb" }, "" },
        // xscreensaver hands its saver an X window to draw in.
        { { "WAYLAND_DISPLAY=wayland-1", "DISPLAY=:0", "XSCREENSAVER_WINDOW=0x400001" }, "xcb" },
        { { "WAYLAND_DISPLAY=", "DISPLAY=:0" }, "" },
    };
    for (const Case& c : cases) {
        QProcessEnvironment env;
        for (const QString& v : c.variables)
            env.insert(v.section('=', 0, 0), v.section('=', 1));
        EXPECT_EQ(WindowSystem::PlatformFor(env), c.expected) << c.variables.join(' ').toStdString();
    }
}
