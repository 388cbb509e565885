/*
 * Reads the benchmark switches from the given environment; a value that does not parse or is out
 * of range leaves its field 0.
 */
#include "core/bench_switches.h"

BenchSwitches ReadBenchSwitches(const QProcessEnvironment& environment)
{
    BenchSwitches switches;
    switches.unpacedTransitions = environment.contains(QStringLiteral("BDC_BENCH_UNPACED"));
    bool ok = false;
    // Base 0 lets toInt read "0x1F" as 31 and a leading 0 as octal.
    const int secondMs
        = environment.value(QStringLiteral("BDC_BENCH_TRAY_SECOND_MS")).trimmed().toInt(&ok, 0);
    if (ok && secondMs > 0 && secondMs < 1000)
        switches.traySecondMs = secondMs;
    const int waitMs = environment.value(QStringLiteral("BDC_BENCH_DISPLAY_WAIT_MS")).trimmed().toInt(&ok, 0);
    if (ok && waitMs > 0)
        switches.displayWaitMs = waitMs;
    return switches;
}
