/*
 * Runs external programs through QProcess or, for tests, records the calls and answers them from a
 * script. SystemProcessRunner can swap in its own environment for the inherited one, feeds the
 * child an empty stdin, discards its stderr and keeps only stdout and the exit code.
 * RecordingProcessRunner stores every call before answering it, so tests can check both the order
 * of calls and their arguments.
 */
#include "process_runner.h"

#include <QProcess>
#include <QStandardPaths>

SystemProcessRunner::SystemProcessRunner(const QProcessEnvironment& env)
    : m_hasEnvironment(true)
    , m_environment(env)
{
}

ProcessResult SystemProcessRunner::Run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    ProcessResult result;
    QProcess process;
    if (m_hasEnvironment)
        process.setProcessEnvironment(m_environment);
    // The child's own messages are of no use to the user; only stdout is kept.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    // The start and the finish each get the full timeoutMs, so a slow run can take about twice
    // that, plus a second after a kill. A program that never starts leaves Started false.
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.Started = true;
    if (!process.waitForFinished(timeoutMs)) {
        result.TimedOut = true;
        // The killed child gets up to a second to end before the QProcess goes out of scope.
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.StdOut = process.readAllStandardOutput();
    // After a crash ExitCode stays at -1, so Succeeded() is false even when exitCode() reads 0.
    if (process.exitStatus() == QProcess::NormalExit)
        result.ExitCode = process.exitCode();
    return result;
}

bool SystemProcessRunner::HasProgram(const QString& program)
{
    // With no environment of its own, or one without PATH, the inherited search path is used.
    // Otherwise that environment's PATH is split on ':' and empty parts are dropped.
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
    Q_UNUSED(timeoutMs);
    m_calls.push_back({ program, arguments });
    // Responder gets the call as it is stored. When Responder is unset, every call gets Ok(), with
    // Started true, exit code 0 and empty stdout.
    return Responder ? Responder(m_calls.back()) : Ok();
}

bool RecordingProcessRunner::HasProgram(const QString& program)
{
    return !MissingPrograms.contains(program);
}
