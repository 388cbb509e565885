// A desktop session for one end-to-end test: a private X display (or Wayland
// socket) with the desktop's own programs running on it. Every program is
// started here and stopped by its process id when the session goes, so
// nothing else running on the machine is touched.
#pragma once

#include "private_x_server.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

enum class SessionKind {
    BareX, // Xvfb alone
    Openbox, // Xvfb with the openbox window manager
    Xfce, // Xvfb with xfwm4, xfdesktop and xfconfd on a private session bus
    Lxqt, // Xvfb with pcmanfm-qt drawing the desktop, on a private session bus
    Sway, // headless sway with swaybg, run as an unprivileged user
};

class TestSession {
public:
    TestSession(SessionKind kind, int width, int height);
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    static const char* Name(SessionKind kind);
    SessionKind Kind() const { return m_kind; }

    // Why the session cannot run on this machine (a program is not
    // installed, or sway has no unprivileged user to run as); "" when it
    // runs. A session that is installed but does not come up fails the test.
    const QString& Missing() const { return m_missing; }

    // ":N" for the X sessions; empty under sway.
    const QByteArray& Display() const { return m_display; }
    // The session's variables (display, bus, desktop name, Wayland socket)
    // added to env.
    void AddTo(QProcessEnvironment& env) const;
    // Only the session's variables, a plain PATH and the given home: what a
    // program of the session's user starts with.
    QProcessEnvironment UserEnvironment(const QString& home) const;

    // The whole screen as it shows now; a null image when it cannot be read.
    QImage Screenshot() const;
    // The screen once shown(screen) holds, looked at every 100 ms; the last
    // look when it does not within timeoutMs. The desktop draws on its own time.
    QImage ScreenshotWhen(const std::function<bool(const QImage&)>& shown, int timeoutMs = 10000) const;

    // Under sway: the command line prefix that runs a program as the user
    // the session belongs to ("setpriv ... --"), empty otherwise.
    QStringList AsSessionUser() const;
    // Under sway: the session's run-time folder, owned by its user.
    QString RuntimeFolder() const { return m_runtime; }

private:
    void StartX(int width, int height);
    void StartSway(int width, int height);
    QProcess& Start(const QString& program, const QStringList& arguments, const QProcessEnvironment& env);
    QProcessEnvironment BaseEnvironment() const;
    bool WaitFor(const std::function<bool()>& ready, int timeoutMs) const;
    bool RootHasProperty(const char* name) const;
    void StartSessionBus();
    // A window of the desktop type is shown (the desktop program's own).
    bool HasDesktopWindow() const;

    SessionKind m_kind;
    QString m_missing;
    std::unique_ptr<PrivateXServer> m_server;
    QByteArray m_display;
    QByteArray m_bus;
    QString m_runtime;
    QString m_wayland;
    QString m_swaySocket;
    QTemporaryDir m_home;
    // In start order; stopped in reverse.
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// The root window of an X display as a picture.
QImage RootPixels(const QByteArray& display);
