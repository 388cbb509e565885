// Running a copy of the real executable in a private application folder.
#pragma once

#include "private_x_server.h"
#include "test_session.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class AppRun {
public:
    AppRun();

    // A folder with odd characters in its name, holding a copy of the executable.
    QString AppFolder() const { return m_appFolder; }
    QString ConfigHome() const { return m_root.path() + "/config"; }
    QString Root() const { return m_root.path(); }
    QString RegistryFile() const { return ConfigHome() + "/Backdropcycle/registry.reg"; }
    void WriteSettings(const QByteArray& text);
    QByteArray Settings() const;

    // Environment of a plain X11 session on the given display, at home in Root().
    QProcessEnvironment Environment(const QByteArray& display) const;
    // Environment of a program of the session (display, bus, desktop), at home in Root().
    QProcessEnvironment Environment(const TestSession& session) const;
    // Runs the copy to its end; returns the exit code, or -1 when it crashed
    // or did not end within the time.
    int Run(const QStringList& arguments, const QByteArray& display, int timeoutMs = 30000);
    int Run(const QStringList& arguments, const TestSession& session, int timeoutMs = 30000);

    // What a reader script of tests/e2e/ printed after it started the copy
    // and read its windows through AT-SPI, on a private session bus with
    // Qt's accessibility on.
    struct Reading {
        bool finished = false;
        int exitCode = -1;
        QString out;
        QString err;
    };
    Reading ReadAccessible(const QByteArray& display, const QString& script, int timeoutMs) const;

    // The value under "Software\Backdropcycle\Setting" in the per-user store.
    QString StoredValue(const QString& name) const;

private:
    int Run(const QStringList& arguments, const QProcessEnvironment& env, int timeoutMs,
        const QString& program = QString());

    QTemporaryDir m_root;
    QString m_appFolder;
};

// A plain X11 session on the display and nothing of the caller's: the
// program starts from an empty environment, so no desktop, bus or socket of
// the person running the tests (sway, Plasma, GNOME) can be reached. Home,
// configuration and run-time folders are made under home.
QProcessEnvironment SessionEnvironment(const QByteArray& display, const QString& home);
