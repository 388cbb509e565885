/*
 * Runs real programs through SystemProcessRunner and checks what they receive and how their
 * endings are reported. printf with the format "[%s]" repeats that format once per argument, so
 * every argument comes back bracketed. sh reads variables back for the environment and locale
 * cases. Each case builds its own runner, with or without a QProcessEnvironment.
 */
#include "platform/system/process_runner.h"

#include <gtest/gtest.h>

TEST(SystemProcessRunner, ArgumentsReachTheProgramUntouched)
{
    SystemProcessRunner runner;
    // Quotes, command substitution, separators and redirection must arrive as literal text. The
    // empty string must still count as an argument, giving "[]", and "-n" must not be read as an
    // option.
    const QStringList nasty { QStringLiteral("it's \"q\" $(touch x) `y` ; | & > z"),
        QString::fromUtf8("\xc3\xa9 *"), QString(), QStringLiteral("-n") };
    const ProcessResult result
        = runner.Run(QStringLiteral("printf"), QStringList { QStringLiteral("[%s]") } + nasty);
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(QString::fromUtf8(result.StdOut),
        QString::fromUtf8("[it's \"q\" $(touch x) `y` ; | & > z][\xc3\xa9 *][][-n]"));
}

TEST(SystemProcessRunner, FailuresAreReportedAsSuch)
{
    SystemProcessRunner runner;
    // A program that cannot be found counts as never started, not as a failing exit.
    const ProcessResult missing = runner.Run(QStringLiteral("no-such-program-bdc"), {});
    EXPECT_FALSE(missing.Started);
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_FALSE(runner.HasProgram(QStringLiteral("no-such-program-bdc")));
    EXPECT_TRUE(runner.HasProgram(QStringLiteral("sh")));

    const ProcessResult failed
        = runner.Run(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("exit 3") });
    // A clean start followed by exit status 3 is still a failure.
    EXPECT_TRUE(failed.Started);
    EXPECT_EQ(failed.ExitCode, 3);
    EXPECT_FALSE(failed.Succeeded());

    // The limit of 200 lies far below the 30 that sleep waits, so the run must end timed out.
    const ProcessResult hung = runner.Run(QStringLiteral("sleep"), { QStringLiteral("30") }, 200);
    EXPECT_TRUE(hung.TimedOut);
    EXPECT_FALSE(hung.Succeeded());
}

TEST(SystemProcessRunner, UsesTheGivenEnvironment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BDC_PROBE"), QStringLiteral("a b"));
    SystemProcessRunner runner(env);
    const ProcessResult result = runner.Run(
        QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("printf %s \"$BDC_PROBE\"") });
    EXPECT_EQ(result.StdOut, QByteArray("a b"));
}

TEST(SystemProcessRunner, ProgramsRunWithAUtf8CharacterType)
{
    struct Case {
        QStringList set; // NAME=value
        QString name, value; // what the program sees
    };
    // C.UTF-8 is forced only where the character type would not be UTF-8. Unset, C and ISO-8859-1
    // settings get it, and an LC_ALL of POSIX is itself replaced. A UTF-8 LANG, an explicit
    // LC_CTYPE or an empty LC_ALL leaves LC_CTYPE as it was, with empty meaning unset.
    const Case cases[] = {
        { {}, "LC_CTYPE", "C.UTF-8" },
        { { "LANG=C" }, "LC_CTYPE", "C.UTF-8" },
        { { "LANG=de_DE.ISO-8859-1", "LC_MESSAGES=de_DE" }, "LC_CTYPE", "C.UTF-8" },
        { { "LC_ALL=POSIX", "LC_CTYPE=en_US.UTF-8" }, "LC_ALL", "C.UTF-8" },
        { { "LANG=en_US.UTF-8" }, "LC_CTYPE", "" },
        { { "LANG=C", "LC_CTYPE=de_DE.utf8" }, "LC_CTYPE", "de_DE.utf8" },
        { { "LC_ALL=", "LANG=fr_FR.UTF-8" }, "LC_CTYPE", "" },
    };
    for (const Case& c : cases) {
        // Only PATH is taken from the host, so the host's own locale variables cannot leak into a
        // case.
        QProcessEnvironment env;
        env.insert("PATH", qEnvironmentVariable("PATH"));
        for (const QString& assignment : c.set)
            env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
        SystemProcessRunner runner(env);
        const ProcessResult result
            = runner.Run("sh", { "-c", QStringLiteral("printf %s \"$%1\"").arg(c.name) });
        EXPECT_EQ(QString::fromUtf8(result.StdOut), c.value) << c.set.join(' ').toStdString();
    }
}
