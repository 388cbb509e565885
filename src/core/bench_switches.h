// The switches that the benchmarks in bench/ set on the executable, read
// once at start-up and handed to what uses them. A user never sets them.
#pragma once

#include <QProcessEnvironment>

struct BenchSwitches {
    // BDC_BENCH_UNPACED (set at all): the window's transitions present their
    // frames as the virtual clock reaches them but never wait for the real
    // clock, so the soak benchmark runs thousands of them.
    bool unpacedTransitions = false;
    // BDC_BENCH_TRAY_SECOND_MS (1 to 999): the tray's steps as usual, with a
    // second that lasts this many milliseconds; 0 for a real second.
    int traySecondMs = 0;
    // BDC_BENCH_DISPLAY_WAIT_MS (1 or more): how long --tray waits for an
    // X display that does not answer yet; 0 for the usual minute. Tests
    // of a dead display set it short.
    int displayWaitMs = 0;
};

BenchSwitches ReadBenchSwitches(const QProcessEnvironment& environment);
