#include "platform/bus/window_presence.h"

#include "platform/bus/bus_names.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

WindowPresence::WindowPresence(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
}

WindowPresence::~WindowPresence()
{
    if (m_owned) {
        m_bus.unregisterService(BusNames::WindowService);
        m_bus.unregisterObject(BusNames::WindowPath);
    }
}

WindowPresence::Claim WindowPresence::ClaimOrHandOver(const QString& activationToken)
{
    if (!m_bus.isConnected())
        return Claim::NoBus;
    // The object is there before the name, so a second start that finds the
    // name can always call it.
    if (!m_bus.registerObject(BusNames::WindowPath, this, QDBusConnection::ExportAllSlots))
        return Claim::NoBus;
    // Two starts at the same moment: the bus gives the name to one of them,
    // and the other hands over to it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (m_bus.registerService(BusNames::WindowService)) {
            m_owned = true;
            return Claim::Owned;
        }
        if (ActivateRunningWindow(m_bus, activationToken)) {
            m_bus.unregisterObject(BusNames::WindowPath);
            return Claim::HandedOver;
        }
    }
    // A name that is taken but whose owner never answers: opening a window
    // is better than opening none.
    return Claim::NoBus;
}

void WindowPresence::Activate(const QString& activationToken)
{
    emit ActivationRequested(activationToken);
}

bool ActivateRunningWindow(const QDBusConnection& bus, const QString& activationToken, int timeoutMs)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        BusNames::WindowService, BusNames::WindowPath, BusNames::WindowInterface, QStringLiteral("Activate"));
    call << activationToken;
    // No auto-start: only a window that runs counts.
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

QString StartersActivationToken()
{
    const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : wayland;
}
