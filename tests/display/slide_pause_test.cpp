#include "display/slide_pause.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

TEST(SlidePause, IntervalTexts)
{
    struct Case {
        QString text;
        std::optional<qint64> ms;
    };
    const Case cases[] = {
        { "10", 10000 },
        { " 2.5 ", 2500 },
        { "0", 0 },
        { "-3", -1000 },
        { "", std::nullopt },
        { "ten", std::nullopt },
        { "10s", std::nullopt },
        { "nan", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlidePause::IntervalMs(c.text), c.ms) << c.text.toStdString();
}

TEST(SlidePause, WaitsInTheEventLoopAndReturnsOnTime)
{
    QString interval = "0.3";
    SlidePause pause([&] { return interval; });
    bool handled = false;
    QTimer::singleShot(50, [&] { handled = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(pause.Pause());
    const qint64 waited = clock.elapsed();
    EXPECT_TRUE(handled) << "events are handled during the pause";
    EXPECT_GE(waited, 295);
    EXPECT_LT(waited, 5000) << "it ends";

    // Read again at every pause.
    interval = "0";
    clock.restart();
    EXPECT_TRUE(pause.Pause());
    EXPECT_LT(clock.elapsed(), 1000);

    interval = "soon";
    EXPECT_FALSE(pause.Pause());
}

TEST(SlidePause, CancelEndsARunningPause)
{
    SlidePause pause([] { return QString("600"); });
    QTimer::singleShot(20, [&] {
        EXPECT_TRUE(pause.IsPausing());
        pause.Cancel();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(pause.Pause());
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(pause.IsPausing());
}
