// The command line's side of the rotation service: finds the running tray
// on the session bus and asks it to do what a command word says.
#pragma once

#include "platform/bus/session_bus_connection.h"

#include <QDBusConnection>
#include <QString>
#include <QVariant>

struct RotationCallResult {
    enum class Outcome {
        Done, // the service did it; value holds what a property read gave
        Failed, // the service answered with an error: error and message say which
        NoService, // no tray runs (or no session bus)
    };
    Outcome outcome = Outcome::NoService;
    QString error;
    QString message;
    QVariant value;
};

class RotationClient {
public:
    explicit RotationClient(QDBusConnection bus = SessionBusIfAny());

    // True when a tray of the user owns the service's name now.
    bool ServiceRuns() const;
    // Calls a method of the rotation interface with its arguments.
    RotationCallResult Call(const QString& method, const QVariantList& arguments = {}) const;
    // Reads one property of the rotation interface.
    RotationCallResult Property(const QString& name) const;

    // Long enough for a step that converts a large picture and waits for a
    // slow desktop; the service answers when the step has ended.
    static constexpr int CallTimeoutMs = 60000;

private:
    RotationCallResult Send(const QDBusMessage& call) const;

    QDBusConnection m_bus;
};
