#include "core/event_loop_turns.h"
#include "effects/preview_transition.h"

#include <gtest/gtest.h>

#include <QTimer>

TEST(PreviewTransition, AStopEndsTheRunningTransitionOnly)
{
    QImage source(200, 150, QImage::Format_RGB32);
    source.fill(Qt::green);
    QImage preview(200, 150, QImage::Format_RGB32);
    preview.fill(Qt::black);
    int presents = 0;
    bool runningWhilePresenting = false;
    EventLoopTurns turns;
    PreviewTransition transition(turns,
        [&](const QRegion&) {
            ++presents;
            runningWhilePresenting = transition.IsRunning();
        },
        {});

    transition.RequestStop(); // nothing runs: no effect on the next one
    QTimer::singleShot(30, [&] { transition.RequestStop(); });
    transition.Draw(source, preview, 41, 1000); // fireworks: a minute if not stopped
    EXPECT_EQ(preview, source);
    EXPECT_TRUE(runningWhilePresenting);
    EXPECT_FALSE(transition.IsRunning());

    // The next transition is not stopped by the earlier request: horizontal
    // blinds run their passes, presenting frame by frame.
    preview.fill(Qt::black);
    presents = 0;
    transition.Draw(source, preview, 1, 1000);
    EXPECT_EQ(preview, source);
    EXPECT_GT(presents, 2);
}
