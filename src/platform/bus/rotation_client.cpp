/*
 * Makes blocking calls to the tray's rotation service and returns them as RotationCallResult
 * values. Call invokes a method, and Property goes through the standard Properties Get. Both go
 * through Send, which turns a reply into Done, a bus error into Failed, and a missing bus or owner
 * into NoService.
 */
#include "platform/bus/rotation_client.h"

#include "platform/bus/bus_names.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

RotationClient::RotationClient(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

bool RotationClient::ServiceRuns() const
{
    // Without a connected bus and its interface, no owner can be looked up.
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    const QDBusReply<bool> owned = m_bus.interface()->isServiceRegistered(BusNames::RotationService);
    // A look-up that fails counts as no tray running.
    return owned.isValid() && owned.value();
}

RotationCallResult RotationClient::Call(const QString& method, const QVariantList& arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        BusNames::RotationService, BusNames::RotationPath, BusNames::RotationInterface, method);
    call.setArguments(arguments);
    return Send(call);
}

RotationCallResult RotationClient::Property(const QString& name) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(BusNames::RotationService, BusNames::RotationPath,
        BusNames::PropertiesInterface, QStringLiteral("Get"));
    call << BusNames::RotationInterface << name;
    RotationCallResult result = Send(call);
    // Get answers with the value wrapped in a variant, which is unwrapped only on success.
    if (result.outcome == RotationCallResult::Outcome::Done)
        result.value = result.value.value<QDBusVariant>().variant();
    return result;
}

RotationCallResult RotationClient::Send(const QDBusMessage& message) const
{
    // A default result means NoService.
    if (!m_bus.isConnected())
        return {};
    QDBusMessage call = message;
    // The tray is started by the user or the log-on entry, never by the bus.
    call.setAutoStartService(false);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, CallTimeoutMs);
    // Only the first argument of the reply is kept; a reply without arguments gives an empty
    // value.
    if (reply.type() == QDBusMessage::ReplyMessage)
        return { RotationCallResult::Outcome::Done, {}, {},
            reply.arguments().isEmpty() ? QVariant() : reply.arguments().first() };
    // The tray ended between the look-up and the call.
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return {};
    return { RotationCallResult::Outcome::Failed, reply.errorName(), reply.errorMessage(), {} };
}
