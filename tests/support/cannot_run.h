// A test that cannot run here, because a program it needs is missing or a
// session did not start, skips on a developer's machine and fails in CI,
// where the setup installs everything: a suite must not go green there
// without having run.
#pragma once

#include <QString>
#include <gtest/gtest.h>

inline bool RunningInCi()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

#define BDC_CANNOT_RUN(reason)                                                                               \
    do {                                                                                                     \
        if (RunningInCi())                                                                                   \
            GTEST_FAIL() << "cannot run in CI: " << (reason);                                                \
        else                                                                                                 \
            GTEST_SKIP() << (reason);                                                                        \
    } while (false)
