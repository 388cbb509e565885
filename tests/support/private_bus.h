// A dbus-daemon of the test's own, with nothing on it: the session bus of the
// programs a test starts, so nothing of the person's own session is reached.
#pragma once

#include "test_process.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

class PrivateBus {
public:
    PrivateBus()
    {
        m_daemon.start("dbus-daemon", { "--session", "--nofork", "--print-address=1" });
        if (!m_daemon.waitForStarted(5000))
            return;
        QElapsedTimer clock;
        clock.start();
        while (!m_daemon.canReadLine() && clock.elapsed() < 5000)
            m_daemon.waitForReadyRead(100);
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() { StopProcess(m_daemon); }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when dbus-daemon could not be started.
    const QString& Address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};
