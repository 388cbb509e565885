// A small StatusNotifierWatcher on a private session bus: enough of a tray
// host for Qt to export its tray icon and menu over D-Bus, so a test can
// read the menu and click its items as a panel would.
#pragma once

#include "private_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <map>

class StatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ Items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ HostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
public:
    // Starts the bus and registers the watcher on it; Address() is empty
    // when dbus-daemon could not be started.
    StatusNotifierWatcher();
    ~StatusNotifierWatcher() override;

    QString Address() const { return m_address; }
    QStringList Items() const { return m_items; }
    bool HostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }

    // Waits (serving the bus) until an item has registered; its service name.
    QString WaitForItem(int timeoutMs);
    // The labels of the item's top menu and their ids, read as a panel does.
    std::map<QString, int> MenuItems(const QString& service);
    // Clicks the menu item with that id.
    bool Click(const QString& service, int id);
    // A left click on the icon itself, as a panel passes it on.
    bool Activate(const QString& service);

public slots:
    void RegisterStatusNotifierItem(const QString& service);
    void RegisterStatusNotifierHost(const QString& service);

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    // A method call and its reply; an invalid message when none came in time.
    QDBusMessage Call(const QDBusMessage& message);
    // The object path of the item's menu.
    QString MenuPath(const QString& service);

    PrivateBus m_privateBus;
    QString m_address;
    QDBusConnection m_bus { QString() };
    QStringList m_items;
};
