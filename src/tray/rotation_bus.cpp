/*
 * Serves a TrayService as a virtual D-Bus object. handleMessage routes method calls at the
 * rotation path either to HandleMethod or, for the Properties interface, to HandleProperties, and
 * leaves the rest to Qt's bus library. Steps go to the service with a callback that sends the
 * reply through StepReply once the step ends. Values builds the four properties from the service
 * and the hooks. On each service change signal, AnnounceChanges compares them with m_announced,
 * the last set sent, and emits PropertiesChanged for the differences. Nothing is announced before
 * Publish succeeds.
 */
#include "tray/rotation_bus.h"

#include "platform/bus/bus_names.h"
#include "rotation/picture_file_check.h"
#include "tray/rotation_interface_xml.h"
#include "tray/tray_service.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMetaType>

namespace {

namespace Property {
const QString CurrentImage = QStringLiteral("CurrentImage");
const QString Paused = QStringLiteral("Paused");
const QString RotateEvery = QStringLiteral("RotateEvery");
const QString History = QStringLiteral("History");
} // namespace Property

const QString UnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");

// The interface element of the installed introspection file: the bus adds
// the standard interfaces around it.
QString InterfaceXml()
{
    // Cuts from the first "<interface" through the end of the first "</interface>", so only one
    // interface element is served; if either tag is missing, the result is an empty string.
    const QString whole = QString::fromUtf8(RotationInterfaceXml);
    const qsizetype start = whole.indexOf(QStringLiteral("<interface"));
    const QString end = QStringLiteral("</interface>");
    const qsizetype stop = whole.indexOf(end);
    return start < 0 || stop < 0 ? QString() : whole.mid(start, stop + end.size() - start) + u'\n';
}

} // namespace

RotationBus::RotationBus(TrayService& service, Hooks hooks, QDBusConnection bus, QObject* parent)
    : QDBusVirtualObject(parent)
    , m_service(service)
    , m_hooks(std::move(hooks))
    , m_bus(std::move(bus))
{
    // Both signals lead to the same comparison, so a signal after which nothing differs sends
    // nothing.
    connect(&m_service, &TrayService::StateMayHaveChanged, this, &RotationBus::AnnounceChanges);
    connect(&m_service, &TrayService::PausedChanged, this, &RotationBus::AnnounceChanges);
}

RotationBus::~RotationBus()
{
    // Only a successful Publish is undone here; a failed one has already released whatever it
    // registered.
    if (m_published) {
        m_bus.unregisterService(BusNames::RotationService);
        m_bus.unregisterObject(BusNames::RotationPath);
    }
}

bool RotationBus::Publish()
{
    if (!m_bus.isConnected()) {
        m_failure = QStringLiteral("no session bus");
        return false;
    }
    if (!m_bus.registerVirtualObject(BusNames::RotationPath, this)) {
        m_failure = QStringLiteral("the object %1 is taken").arg(BusNames::RotationPath);
        return false;
    }
    // The values at publication become the baseline, so the first PropertiesChanged carries only
    // what changed after it.
    m_announced = Values();
    if (!m_bus.registerService(BusNames::RotationService)) {
        // Taken off again so that a failed Publish leaves nothing registered on the bus.
        m_bus.unregisterObject(BusNames::RotationPath);
        m_failure = QStringLiteral("the name %1 is taken").arg(BusNames::RotationService);
        return false;
    }
    m_published = true;
    return true;
}

QString RotationBus::introspect(const QString& path) const
{
    return path == BusNames::RotationPath ? InterfaceXml() : QString();
}

bool RotationBus::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    // Signals, replies and calls for other paths are declined by returning false.
    if (message.type() != QDBusMessage::MethodCallMessage || message.path() != BusNames::RotationPath)
        return false;
    if (message.interface() == BusNames::PropertiesInterface) {
        HandleProperties(message, connection);
        return true;
    }
    // A call without an interface names a method of ours: D-Bus lets a
    // caller leave the interface out.
    if (message.interface() == BusNames::RotationInterface || message.interface().isEmpty()) {
        HandleMethod(message, connection);
        return true;
    }
    // Introspection and the rest are the bus library's.
    return false;
}

void RotationBus::HandleMethod(const QDBusMessage& message, const QDBusConnection& connection)
{
    const QString method = message.member();
    QDBusConnection bus = connection;
    // Sends the InvalidArgs reply itself, so a caller only has to return when it gives false.
    const auto noArguments = [&] {
        if (message.arguments().isEmpty())
            return true;
        bus.send(message.createErrorReply(
            BusNames::ErrorInvalidArgs, method + QStringLiteral(" takes no arguments")));
        return false;
    };
    // Steps answer when they have ended, so a caller knows the picture is set.
    const auto answerWhenDone
        = [bus, message](const RotationStepResult& result) mutable { bus.send(StepReply(message, result)); };
    if (method == QLatin1String("Next") || method == QLatin1String("Previous")
        || method == QLatin1String("SkipCurrent")) {
        if (!noArguments())
            return;
        // Next and SkipCurrent keep the request kind StepOrder starts with; SkipCurrent also sets
        // untickCurrent.
        StepOrder order;
        if (method == QLatin1String("Previous"))
            order.request.kind = RotationRequest::Kind::Previous;
        order.untickCurrent = method == QLatin1String("SkipCurrent");
        m_service.Request(order, answerWhenDone);
    } else if (method == QLatin1String("SetPicture")) {
        const QVariantList arguments = message.arguments();
        // Exactly one argument whose type is string; any other D-Bus type, even an object path, is
        // refused rather than converted.
        if (arguments.size() != 1 || arguments.first().metaType() != QMetaType::fromType<QString>()) {
            bus.send(message.createErrorReply(BusNames::ErrorInvalidArgs,
                QStringLiteral("SetPicture takes one string, the picture file's full path")));
            return;
        }
        // Only a readable picture file is ever handed on: the path comes
        // from another program.
        const PictureFileCheck check = CheckPictureFile(arguments.first().toString());
        if (!check.refusal.isEmpty()) {
            bus.send(message.createErrorReply(BusNames::ErrorInvalidArgs, check.refusal));
            return;
        }
        // The checked path, not the caller's text, is handed on, with untickCurrent false.
        m_service.Request({ { RotationRequest::Kind::Picture, check.path }, false }, answerWhenDone);
    } else if (method == QLatin1String("Pause") || method == QLatin1String("Resume")
        || method == QLatin1String("TogglePause")) {
        if (!noArguments())
            return;
        // TogglePause reads the current state first: a paused tray resumes, and a running one
        // pauses.
        const bool paused = method == QLatin1String("Pause")
            || (method == QLatin1String("TogglePause") && !m_service.Paused());
        m_service.SetPaused(paused);
        // Answered at once, unlike the steps, which answer only when the service reports back.
        bus.send(message.createReply());
    } else if (method == QLatin1String("Quit")) {
        if (!noArguments())
            return;
        // The reply goes out before the quit hook runs; without a hook, the call only answers.
        bus.send(message.createReply());
        if (m_hooks.quit)
            m_hooks.quit();
    } else {
        bus.send(message.createErrorReply(
            UnknownMethod, QStringLiteral("no method %1 in %2").arg(method, BusNames::RotationInterface)));
    }
}

void RotationBus::HandleProperties(const QDBusMessage& message, const QDBusConnection& connection)
{
    QDBusConnection bus = connection;
    const QVariantList arguments = message.arguments();
    const QString method = message.member();
    const auto invalid
        = [&](const QString& why) { bus.send(message.createErrorReply(BusNames::ErrorInvalidArgs, why)); };
    // An empty interface argument is taken as ours; any other name is refused with
    // UnknownInterface before the method name is looked at.
    const QString interface = arguments.isEmpty() ? QString() : arguments.first().toString();
    if (!interface.isEmpty() && interface != BusNames::RotationInterface) {
        bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
            QStringLiteral("no interface %1 here").arg(interface)));
        return;
    }
    // All values are built even for a single Get, so the map also serves as the list of known
    // property names.
    const QVariantMap values = Values();
    // GetAll with any other argument count falls through to the checks below and ends in an error.
    if (method == QLatin1String("GetAll") && arguments.size() == 1) {
        bus.send(message.createReply(QVariant::fromValue(values)));
        return;
    }
    if (arguments.size() < 2) {
        invalid(QStringLiteral("%1 needs an interface and a property name").arg(method));
        return;
    }
    const QString name = arguments.at(1).toString();
    if (!values.contains(name)) {
        bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
            QStringLiteral("no property %1").arg(name)));
        return;
    }
    if (method == QLatin1String("Get") && arguments.size() == 2) {
        // Wrapped in QDBusVariant so that Get's reply carries a D-Bus variant.
        bus.send(message.createReply(QVariant::fromValue(QDBusVariant(values.value(name)))));
        return;
    }
    if (method == QLatin1String("Set") && arguments.size() == 3) {
        // RotateEvery is the only writable property; the other three answer PropertyReadOnly.
        if (name != Property::RotateEvery) {
            bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                QStringLiteral("%1 cannot be set").arg(name)));
            return;
        }
        // The third argument arrives as a variant; it must hold a uint32 exactly, so an int32 or a
        // string is refused, not converted.
        const QVariant value = arguments.at(2).value<QDBusVariant>().variant();
        if (value.metaType() != QMetaType::fromType<uint>()) {
            invalid(QStringLiteral("RotateEvery is a number of seconds (type u)"));
            return;
        }
        // The reply is sent from the callback given to SetStoredInterval, not here.
        m_service.SetStoredInterval(
            value.toUInt(), [bus, message]() mutable { bus.send(message.createReply()); });
        return;
    }
    // Reached by Get or Set with the wrong number of arguments, or by any other Properties method.
    bus.send(message.createErrorReply(
        UnknownMethod, QStringLiteral("no method %1 with these arguments").arg(method)));
}

QDBusMessage RotationBus::StepReply(const QDBusMessage& call, const RotationStepResult& result)
{
    using Outcome = RotationStepResult::Outcome;
    switch (result.outcome) {
    case Outcome::Applied:
        return call.createReply();
    case Outcome::NothingApplied:
        // When the service gives no failure text, the reply names the usual causes instead.
        return call.createErrorReply(BusNames::ErrorNotChanged,
            result.failure.isEmpty()
                ? QStringLiteral("the wallpaper was not changed: no picture to set (none is "
                                 "ticked, or none of the ticked ones could be read)")
                : QStringLiteral("the wallpaper was not changed: ") + result.failure);
    case Outcome::LockTimedOut:
        return call.createErrorReply(BusNames::ErrorLocked,
            QStringLiteral(
                "the wallpaper was not changed: another Backdropcycle kept the user's files locked "
                "too long"));
    case Outcome::LockUnavailable:
        return call.createErrorReply(
            BusNames::ErrorLocked, QStringLiteral("the wallpaper was not changed: ") + result.failure);
    }
    // Reached only for an outcome outside the cases above, which is answered as success.
    return call.createReply();
}

QVariantMap RotationBus::Values() const
{
    // Missing hooks give an empty path or history instead of dropping the property, so the names
    // stay the same four; the interval is cast to uint to match the type Set accepts.
    return {
        { Property::CurrentImage, m_hooks.currentImagePath ? m_hooks.currentImagePath() : QString() },
        { Property::Paused, m_service.Paused() },
        { Property::RotateEvery, static_cast<uint>(m_service.StoredInterval()) },
        { Property::History, m_hooks.history ? m_hooks.history() : QStringList() },
    };
}

void RotationBus::AnnounceChanges()
{
    if (!m_published)
        return;
    const QVariantMap now = Values();
    QVariantMap changed;
    // A key missing from m_announced reads as an invalid QVariant, which differs from any value,
    // so it counts as changed.
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        if (m_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    // Stored before the empty check, so the baseline always holds the latest values.
    m_announced = now;
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        BusNames::RotationPath, BusNames::PropertiesInterface, QStringLiteral("PropertiesChanged"));
    // The standard PropertiesChanged arguments: the interface, the changed values and an empty
    // list of invalidated names.
    signal << BusNames::RotationInterface << changed << QStringList();
    m_bus.send(signal);
}
