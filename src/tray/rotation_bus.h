// The rotation service on the session bus: the running tray's steps, pause
// and interval offered to scripts, panels and the command line, with
// PropertiesChanged whenever the current picture, the pause, "Rotate
// Every" or the history change, by whichever process changed them.
#pragma once

#include "platform/bus/session_bus_connection.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QDBusMessage;
class TrayService;
struct RotationStepResult;

class RotationBus : public QDBusVirtualObject {
    Q_OBJECT
public:
    struct Hooks {
        // The full path of the picture file on the desktop; "" for none.
        std::function<QString()> currentImagePath;
        // The pictures set lately, oldest first.
        std::function<QStringList()> history;
        // Ends the tray, once the caller has had its answer.
        std::function<void()> quit;
    };

    RotationBus(TrayService& service, Hooks hooks, QDBusConnection bus = SessionBusIfAny(),
        QObject* parent = nullptr);
    ~RotationBus() override;

    // Puts the object on the bus, then takes the service's name. Failure
    // says why when either is refused (no bus, the name taken).
    bool Publish();
    const QString& Failure() const { return m_failure; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void HandleMethod(const QDBusMessage& message, const QDBusConnection& connection);
    void HandleProperties(const QDBusMessage& message, const QDBusConnection& connection);
    // The reply to a step: nothing on success, the reason otherwise.
    static QDBusMessage StepReply(const QDBusMessage& call, const RotationStepResult& result);
    QVariantMap Values() const;
    // Sends PropertiesChanged for the values that differ from the last ones sent.
    void AnnounceChanges();

    TrayService& m_service;
    Hooks m_hooks;
    QDBusConnection m_bus;
    QString m_failure;
    bool m_published = false;
    QVariantMap m_announced;
};
