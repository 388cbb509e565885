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

// The environment with a UTF-8 character type. Paths are handed over as
// UTF-8, and in the POSIX locale (LANG unset, as in a bare session or a
// container) tools such as gsettings and xfconf-query turn every byte above
// ASCII into "?". A locale that is UTF-8 already is kept as it is.
QProcessEnvironment WithUtf8Locale(QProcessEnvironment env);

// The real thing: QProcess with program + arguments, run with a UTF-8 locale.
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
