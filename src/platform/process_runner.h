// Runs external programs with an argument list, never through a shell, so a
// path or a setting can never change what the command does.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct ProcessResult {
    bool Started = false; // false when the program is missing or could not run
    bool TimedOut = false; // the program was killed after the timeout
    int ExitCode = -1; // meaningful only when Started and not TimedOut and it exited normally
    QByteArray StdOut;

    bool Succeeded() const { return Started && !TimedOut && ExitCode == 0; }
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Runs program with the given arguments and waits at most timeoutMs.
    virtual ProcessResult Run(const QString& program, const QStringList& arguments, int timeoutMs = 10000)
        = 0;
    // True when program can be found on the search path.
    virtual bool HasProgram(const QString& program) = 0;
};

// The real thing: QProcess with program + arguments.
class SystemProcessRunner : public ProcessRunner {
public:
    SystemProcessRunner() = default;
    // Runs every program with this environment instead of the inherited one.
    explicit SystemProcessRunner(const QProcessEnvironment& env);

    ProcessResult Run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) override;
    bool HasProgram(const QString& program) override;

private:
    bool m_hasEnvironment = false;
    QProcessEnvironment m_environment;
};

// Records every call and answers from a script of results; for tests.
class RecordingProcessRunner : public ProcessRunner {
public:
    struct Call {
        QString Program;
        QStringList Arguments;
    };

    // A successful run that printed stdOut.
    static ProcessResult Ok(const QByteArray& stdOut = {});

    ProcessResult Run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) override;
    bool HasProgram(const QString& program) override;

    const std::vector<Call>& Calls() const { return m_calls; }
    // Programs that HasProgram reports as missing.
    QStringList MissingPrograms;
    // Answers each call; when unset every call succeeds with no output.
    std::function<ProcessResult(const Call&)> Responder;

private:
    std::vector<Call> m_calls;
};
