/*
 * Runs real programs through SystemProcessRunner. printf shows that arguments pass with no shell
 * in between. sh and sleep show that a missing program, a nonzero exit and a timeout each count as
 * failure, and a last test shows that a given environment reaches the child.
 */
#include "process_runner.h"

#include <gtest/gtest.h>

TEST(SystemProcessRunner, ArgumentsReachTheProgramUntouched)
{
    SystemProcessRunner runner;
    const QStringList nasty { QStringLiteral("it's \"q\" $(touch x) `y` ; | & > z"),
        QString::fromUtf8("\xc3\xa9 *"), QString(), QStringLiteral("-n") };
    // printf repeats its [%s] format for each argument, so every argument comes back bracketed,
    // the empty one as [] and -n as plain data.
    const ProcessResult result
        = runner.Run(QStringLiteral("printf"), QStringList { QStringLiteral("[%s]") } + nasty);
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(QString::fromUtf8(result.StdOut),
        QString::fromUtf8("[it's \"q\" $(touch x) `y` ; | & > z][\xc3\xa9 *][][-n]"));
}

TEST(SystemProcessRunner, FailuresAreReportedAsSuch)
{
    SystemProcessRunner runner;
    const ProcessResult missing = runner.Run(QStringLiteral("no-such-program-bdc"), {});
    EXPECT_FALSE(missing.Started);
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_FALSE(runner.HasProgram(QStringLiteral("no-such-program-bdc")));
    EXPECT_TRUE(runner.HasProgram(QStringLiteral("sh")));

    const ProcessResult failed
        = runner.Run(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("exit 3") });
    EXPECT_TRUE(failed.Started);
    EXPECT_EQ(failed.ExitCode, 3);
    EXPECT_FALSE(failed.Succeeded());

    // The third argument limits the run, and the 30-second sleep outlasts it.
    const ProcessResult hung = runner.Run(QStringLiteral("sleep"), { QStringLiteral("30") }, 200);
    EXPECT_TRUE(hung.TimedOut);
    EXPECT_FALSE(hung.Succeeded());
}

TEST(SystemProcessRunner, UsesTheGivenEnvironment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BDC_PROBE"), QStringLiteral("a b"));
    SystemProcessRunner runner(env);
    // The quotes keep the space, so the output matches only if BDC_PROBE came from the given
    // environment.
    const ProcessResult result = runner.Run(
        QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("printf %s \"$BDC_PROBE\"") });
    EXPECT_EQ(result.StdOut, QByteArray("a b"));
}
