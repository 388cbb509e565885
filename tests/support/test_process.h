// Ending a program a test started.
#pragma once

#include <QProcess>

// Asks the program to end, and kills it when it has not within 5 s; a
// program that is not running is left as it is.
inline void StopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}
