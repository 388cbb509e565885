#include "status_notifier_watcher.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {
const QString BusName = QStringLiteral("bdc-test-watcher");

void ReadLayout(const QDBusArgument& arg, std::map<QString, int>& items, int depth)
{
    int id = 0;
    QVariantMap properties;
    arg.beginStructure();
    arg >> id >> properties;
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        // Only the top menu's own items; a submenu's children are not needed.
        if (depth == 0)
            ReadLayout(child.variant().value<QDBusArgument>(), items, depth + 1);
    }
    arg.endArray();
    arg.endStructure();
    if (depth > 0)
        items[properties.value("label").toString()] = id;
}
} // namespace

StatusNotifierWatcher::StatusNotifierWatcher()
{
    m_address = m_privateBus.Address();
    if (m_address.isEmpty())
        return;
    m_bus = QDBusConnection::connectToBus(m_address, BusName);
    m_bus.registerObject("/StatusNotifierWatcher", this,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
            | QDBusConnection::ExportAllSignals);
    if (!m_bus.registerService("org.kde.StatusNotifierWatcher"))
        m_address.clear();
}

StatusNotifierWatcher::~StatusNotifierWatcher()
{
    // The bus's own process ends after this, with m_privateBus.
    QDBusConnection::disconnectFromBus(BusName);
}

void StatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service)
{
    // An item names either its bus name or its object path; Qt names its
    // bus name.
    m_items << service;
    emit StatusNotifierItemRegistered(service);
}

void StatusNotifierWatcher::RegisterStatusNotifierHost(const QString&)
{
    emit StatusNotifierHostRegistered();
}

QString StatusNotifierWatcher::WaitForItem(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (m_items.isEmpty() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return m_items.isEmpty() ? QString() : m_items.first();
}

QString StatusNotifierWatcher::MenuPath(const QString& service)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get");
    get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QDBusMessage reply = Call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QVariant menu = reply.arguments().first().value<QDBusVariant>().variant();
    return menu.value<QDBusObjectPath>().path();
}

std::map<QString, int> StatusNotifierWatcher::MenuItems(const QString& service)
{
    std::map<QString, int> items;
    const QString menuPath = MenuPath(service);
    if (menuPath.isEmpty())
        return items;
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, menuPath, "com.canonical.dbusmenu", "GetLayout");
    call << 0 << -1 << QStringList();
    // The tray may call the watcher meanwhile: calls to this process are
    // served while it waits.
    const QDBusMessage reply = Call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return items;
    ReadLayout(reply.arguments().at(1).value<QDBusArgument>(), items, 0);
    return items;
}

QDBusMessage StatusNotifierWatcher::Call(const QDBusMessage& message)
{
    // Calls to this process are served while it waits (the tray may call
    // the watcher meanwhile). The wait has a bound of its own: a peer that
    // ends before it answers (Quit) must not hold the test.
    QDBusPendingCall pending = m_bus.asyncCall(message, 5000);
    QDBusPendingCallWatcher finished(pending);
    QEventLoop loop;
    QObject::connect(&finished, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(6000, &loop, &QEventLoop::quit);
    if (!pending.isFinished())
        loop.exec();
    return pending.isFinished() ? pending.reply() : QDBusMessage();
}

bool StatusNotifierWatcher::Click(const QString& service, int id)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, MenuPath(service), "com.canonical.dbusmenu", "Event");
    call << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0))
         << static_cast<uint>(QDateTime::currentSecsSinceEpoch());
    const QDBusMessage reply = Call(call);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool StatusNotifierWatcher::Activate(const QString& service)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate");
    call << 0 << 0;
    return Call(call).type() == QDBusMessage::ReplyMessage;
}
