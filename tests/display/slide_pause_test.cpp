/*
 * Tests SlidePause, which reads an interval text in seconds, turns it into milliseconds and waits
 * that long while the Qt event loop keeps running. The text comes from a callback read at every
 * Pause, so a changed text counts at the next pause, and a text that cannot be read makes Pause
 * return false. Waits can nest when an event handled during one wait starts another. The tests
 * check that each wait keeps its own deadline and that Cancel ends all of them.
 */
#include "core/event_loop_turns.h"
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
    // Texts are seconds, fractions allowed and surrounding spaces ignored, so "2.5" gives 2500. An
    // empty text, a word, a unit suffix and "nan" give no value.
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
    EventLoopTurns turns;
    SlidePause pause(turns, [&] { return interval; });
    bool handled = false;
    QTimer::singleShot(50, [&] { handled = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(pause.Pause());
    const qint64 waited = clock.elapsed();
    EXPECT_TRUE(handled) << "events are handled during the pause";
    // Five milliseconds of slack below 300 allow for timer rounding.
    EXPECT_GE(waited, 295);
    EXPECT_LT(waited, 5000) << "it ends";

    // Read again at every pause.
    interval = "0";
    clock.restart();
    EXPECT_TRUE(pause.Pause());
    EXPECT_LT(clock.elapsed(), 1000);

    interval = "soon";
    // An unreadable interval makes Pause return false.
    EXPECT_FALSE(pause.Pause());
}

TEST(SlidePause, CancelEndsARunningPause)
{
    EventLoopTurns turns;
    SlidePause pause(turns, [] { return QString("600"); });
    QTimer::singleShot(20, [&] {
        EXPECT_TRUE(pause.IsPausing());
        // Cancel comes from an event handled inside the pause, and Pause still returns true.
        pause.Cancel();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(pause.Pause());
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(pause.IsPausing());
}

TEST(SlidePause, WaitsInsideEachOtherKeepTheirOwnDeadlines)
{
    EventLoopTurns turns;
    SlidePause pause(turns, [] { return QString("0.4"); });
    QElapsedTimer clock;
    clock.start();
    qint64 innerStart = -1;
    qint64 innerEnd = -1;
    // A short wait begun from an event during the pause: it is neither
    // refused nor cut short, and the pause is not cut short either.
    QTimer::singleShot(50, [&] {
        innerStart = clock.elapsed();
        pause.WaitMs(150);
        innerEnd = clock.elapsed();
    });
    EXPECT_TRUE(pause.Pause());
    const qint64 paused = clock.elapsed();
    ASSERT_GE(innerStart, 0) << "the inner wait ran";
    EXPECT_GE(innerEnd - innerStart, 145);
    EXPECT_GE(paused, 395);

    // A long wait begun inside a short one: the short one cannot return
    // before it, but returns as soon as it does.
    clock.restart();
    QTimer::singleShot(20, [&] {
        EXPECT_TRUE(pause.Pause());
        innerEnd = clock.elapsed();
    });
    // The outer wait is only 100 ms, but the Pause started 20 ms in runs about 400 ms, to near 420
    // ms. The outer wait must last past that point.
    pause.WaitMs(100);
    EXPECT_GE(innerEnd, 415);
    EXPECT_GE(clock.elapsed(), innerEnd);

    // Cancel ends both.
    SlidePause longPause(turns, [] { return QString("600"); });
    bool innerReturned = false;
    QTimer::singleShot(20, [&] {
        QTimer::singleShot(20, [&] { longPause.Cancel(); });
        // This wait could only end in time through Cancel; innerReturned shows that it returned
        // before the outer Pause did.
        longPause.WaitMs(600000);
        innerReturned = true;
    });
    clock.restart();
    EXPECT_TRUE(longPause.Pause());
    EXPECT_TRUE(innerReturned);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(longPause.IsPausing());
}
