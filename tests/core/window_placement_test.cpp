// Where the main window opens: the arithmetic, without a window.
#include "core/window_placement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, InsideTheWorkAreaFrameIncluded)
{
    // A 1280x1024 monitor with a 27 pixel panel at the top, a second one to
    // its right with a 40 pixel panel at the bottom; xfwm4's frame.
    const QRect underPanel(0, 27, 1280, 997), second(1280, 0, 1920, 1040);
    // Left, top, right, bottom: the framed window is 10 pixels wider and 29 taller than its
    // client.
    const QMargins frame(5, 24, 5, 5);
    const QSize minimum(400, 300);
    // Worked: with the frame, the window takes 650 by 509, so centred in the 1280 by 997 area
    // below the panel its frame starts at (315, 27 + 244 = 271); without a frame, (1280 - 640) / 2
    // = 320 and 27 + 517 / 2 rounds down to 285; shrunk, 1280 - 10 and 997 - 29 give 1270 by 968;
    // moved in from the right edge, 1280 - 650 gives 630.
    const struct {
        const char* what;
        QRect workArea;
        QSize client;
        QMargins frame;
        std::optional<QPoint> stored;
        QPoint frameTopLeft;
        QSize clientSize;
    } cases[] = {
        { "centred below the panel", underPanel, { 640, 480 }, frame, {}, { 315, 271 }, { 640, 480 } },
        { "frame not known yet", underPanel, { 640, 480 }, {}, {}, { 320, 285 }, { 640, 480 } },
        { "on the monitor under the pointer", second, { 640, 480 }, frame, {}, { 1915, 265 }, { 640, 480 } },
        { "larger than the work area: shrunk to it", underPanel, { 2000, 1200 }, frame, {}, { 0, 27 },
            { 1270, 968 } },
        { "a work area below the minimum: the title bar stays in", QRect(0, 27, 300, 200), { 640, 480 },
            frame, {}, { 0, 27 }, { 400, 300 } },
        { "a stored position on a monitor", underPanel, { 640, 480 }, frame, QPoint(100, 100), { 100, 100 },
            { 640, 480 } },
        { "a stored position under the panel moves below it", underPanel, { 640, 480 }, frame, QPoint(100, 0),
            { 100, 27 }, { 640, 480 } },
        { "a stored position across the right edge moves in", underPanel, { 640, 480 }, frame,
            QPoint(1000, 100), { 630, 100 }, { 640, 480 } },
        { "a stored position on the second monitor stays there", underPanel, { 640, 480 }, frame,
            QPoint(2000, 500), { 2000, 500 }, { 640, 480 } },
        { "a stored position off every monitor is not used", underPanel, { 640, 480 }, frame,
            QPoint(5000, 100), { 315, 271 }, { 640, 480 } },
    };
    for (const auto& c : cases) {
        WindowPlacement::Request request;
        request.workArea = c.workArea;
        request.clientSize = c.client;
        request.minimumSize = minimum;
        request.frame = c.frame;
        request.stored = c.stored;
        // workArea is where a new window is centred; workAreas, one per monitor, decides whether a
        // stored position is kept, which is why (2000, 500) stays and (5000, 100) falls back to
        // centring.
        request.workAreas = { underPanel, second };
        const WindowPlacement::Placement placed = WindowPlacement::Place(request);
        EXPECT_EQ(placed.frameTopLeft, c.frameTopLeft) << c.what;
        EXPECT_EQ(placed.clientSize, c.clientSize) << c.what;
    }
}
