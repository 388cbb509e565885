/*
 * Starts child processes through QProcess with a UTF-8 character type forced into their
 * environment, and keeps only stdout and the exit code. SystemProcessRunner uses either the
 * environment it was given or the inherited one, and HasProgram searches the matching PATH.
 * RecordingProcessRunner keeps each call in order and answers through Responder, or with an empty
 * success.
 */
#include "platform/system/process_runner.h"

#include <QProcess>
#include <QStandardPaths>

// The flag records that an environment was handed in, so Run and HasProgram use it instead of the
// process's own.
SystemProcessRunner::SystemProcessRunner(const QProcessEnvironment& env)
    : m_hasEnvironment(true)
    , m_environment(env)
{
}

namespace {
const QString LcAll = QStringLiteral("LC_ALL");
const QString LcCtype = QStringLiteral("LC_CTYPE");
const QString Lang = QStringLiteral("LANG");
// Built into glibc, so it is there even when no locale is installed.
const QString Utf8Locale = QStringLiteral("C.UTF-8");

// Matches spellings such as en_US.UTF-8 or de_DE.utf8 in any case.
bool IsUtf8(const QString& locale)
{
    return locale.contains(QStringLiteral("UTF-8"), Qt::CaseInsensitive)
        || locale.contains(QStringLiteral("utf8"), Qt::CaseInsensitive);
}
} // namespace

QProcessEnvironment WithUtf8Locale(QProcessEnvironment env)
{
    // The character type comes from the first of these that is set.
    for (const QString& name : { LcAll, LcCtype, Lang }) {
        // With only LANG=de_DE.ISO-8859-1 set, the loop reaches LANG and adds LC_CTYPE=C.UTF-8.
        // LANG stays as it was, so the other categories keep their value.
        const QString value = env.value(name);
        if (value.isEmpty())
            continue;
        if (IsUtf8(value))
            return env;
        // LC_ALL overrides every category, so only it can be changed there.
        env.insert(name == LcAll ? LcAll : LcCtype, Utf8Locale);
        return env;
    }
    // With none of the three set, only the character type is added.
    env.insert(LcCtype, Utf8Locale);
    return env;
}

ProcessResult SystemProcessRunner::Run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    ProcessResult result;
    QProcess process;
    process.setProcessEnvironment(
        WithUtf8Locale(m_hasEnvironment ? m_environment : QProcessEnvironment::systemEnvironment()));
    // The child's own messages are of no use to the user; only stdout is kept.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    // A program that does not start in time, a missing one for example, leaves Started false and
    // ExitCode at -1.
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.Started = true;
    // The timeout applies to starting and to finishing separately, so a run can take about twice
    // timeoutMs, plus one second of waiting after the kill.
    if (!process.waitForFinished(timeoutMs)) {
        result.TimedOut = true;
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.StdOut = process.readAllStandardOutput();
    // A crashed child leaves ExitCode at -1, so Succeeded is false even though exitCode() may read
    // 0.
    if (process.exitStatus() == QProcess::NormalExit)
        result.ExitCode = process.exitCode();
    return result;
}

bool SystemProcessRunner::HasProgram(const QString& program)
{
    // Without a PATH of its own, the search follows this process's PATH. With one, its entries are
    // split on ':' and empty entries are dropped.
    if (!m_hasEnvironment || !m_environment.contains(QStringLiteral("PATH")))
        return !QStandardPaths::findExecutable(program).isEmpty();
    const QStringList paths = m_environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
    return !QStandardPaths::findExecutable(program, paths).isEmpty();
}

ProcessResult RecordingProcessRunner::Ok(const QByteArray& stdOut)
{
    ProcessResult result;
    result.Started = true;
    result.ExitCode = 0;
    result.StdOut = stdOut;
    return result;
}

ProcessResult RecordingProcessRunner::Run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    // The recorded runner never waits, so the timeout has no effect here.
    Q_UNUSED(timeoutMs);
    m_calls.push_back({ program, arguments });
    // back() is the call that was just recorded.
    return Responder ? Responder(m_calls.back()) : Ok();
}

bool RecordingProcessRunner::HasProgram(const QString& program)
{
    // Every program counts as present unless it is listed.
    return !MissingPrograms.contains(program);
}
