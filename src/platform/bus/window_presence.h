// One window per user: the open window owns its name on the session bus,
// and a second start asks it to come to the front instead of opening
// another.
#pragma once

#include "platform/bus/session_bus_connection.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

class WindowPresence : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.backdropcycle.Window")
public:
    enum class Claim {
        Owned, // this process holds the window's name now
        HandedOver, // another window runs and was asked to come forward
        NoBus, // no session bus: the window opens without the check
    };

    explicit WindowPresence(QDBusConnection bus = SessionBusIfAny(), QObject* parent = nullptr);
    ~WindowPresence() override;

    // Takes the name, or, when a window of the user owns it already, hands
    // it the activation token (the Wayland one the launcher gave us, else
    // empty) so it can raise itself.
    Claim ClaimOrHandOver(const QString& activationToken);

public slots:
    // Called over the bus by a second start.
    void Activate(const QString& activationToken);

signals:
    void ActivationRequested(const QString& activationToken);

private:
    QDBusConnection m_bus;
    bool m_owned = false;
};

// Asks a running window to come forward; false when none answers.
bool ActivateRunningWindow(const QDBusConnection& bus, const QString& activationToken, int timeoutMs = 5000);

// The token a launcher handed this process for raising a window: Wayland's
// XDG_ACTIVATION_TOKEN, else X11's DESKTOP_STARTUP_ID; empty when none.
QString StartersActivationToken();
