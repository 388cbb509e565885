#include "core/bench_switches.h"

#include <gtest/gtest.h>

TEST(BenchSwitches, ReadFromTheEnvironment)
{
    struct Case {
        QString unpaced; // "-" leaves the variable unset
        QString traySecond;
        bool unpacedTransitions;
        int traySecondMs;
    };
    const Case cases[] = {
        { "-", "-", false, 0 },
        { "1", "40", true, 40 },
        // Set at all is enough to go unpaced.
        { "", "999", true, 999 },
        // A second is never longer than a real one, nor 0 or less.
        { "-", "1000", false, 0 },
        { "-", "0", false, 0 },
        { "-", "-5", false, 0 },
        { "-", "soon", false, 0 },
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        if (c.unpaced != "-")
            environment.insert("BDC_BENCH_UNPACED", c.unpaced);
        if (c.traySecond != "-")
            environment.insert("BDC_BENCH_TRAY_SECOND_MS", c.traySecond);
        const BenchSwitches switches = ReadBenchSwitches(environment);
        EXPECT_EQ(switches.unpacedTransitions, c.unpacedTransitions) << c.unpaced.toStdString();
        EXPECT_EQ(switches.traySecondMs, c.traySecondMs) << c.traySecond.toStdString();
    }
}
