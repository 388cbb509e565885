#include "tray/tray_run.h"

#include "core/registry.h"
#include "platform/system/wall_clock_timer.h"
#include "tray/tray_icon_picture.h"
#include "tray/tray_menu.h"
#include "tray/tray_service.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QSystemTrayIcon>
#include <cstdio>
#include <memory>

namespace {

void ReportStep(const RotationStepResult& result)
{
    if (result.outcome == RotationStepResult::Outcome::LockTimedOut)
        std::fprintf(stderr,
            "Backdropcycle: another Backdropcycle kept the user's files locked too long; "
            "this change of wallpaper was left out.\n");
}

// Under X11 an icon finds a tray that comes up later; elsewhere only a tray
// that is there now takes it, and showing one without makes Qt complain on
// standard error.
bool TrayIconCanShow()
{
    return QGuiApplication::platformName() == QLatin1String("xcb")
        || QSystemTrayIcon::isSystemTrayAvailable();
}

// The icon, its menu, and the wiring to the service.
class TrayIcon {
public:
    TrayIcon(const TrayContext& context, TrayService& service)
        : m_icon(TrayIconPicture())
    {
        const auto showState
            = [this, &service] { m_icon.setToolTip(TrayToolTip(service.Paused(), service.Interval())); };
        showState();
        m_menu.ShowPaused(service.Paused());
        m_menu.ShowInterval(service.Interval());
        Registry& registry = context.registry;
        const QString exe = context.executablePath;
        QObject::connect(m_menu.NextWallpaper, &QAction::triggered, &service, &TrayService::NextWallpaper);
        QObject::connect(m_menu.PauseRotation, &QAction::triggered, &service,
            [&service] { service.SetPaused(!service.Paused()); });
        QObject::connect(
            &m_menu, &TrayMenu::IntervalChosen, &service, [&registry, &service](std::uint32_t s) {
                registry.SetRotateEvery(s);
                service.StoreChanged();
            });
        QObject::connect(m_menu.OpenWindow, &QAction::triggered, [exe] { QProcess::startDetached(exe, {}); });
        QObject::connect(m_menu.StartSlideshow, &QAction::triggered,
            [exe] { QProcess::startDetached(exe, { QStringLiteral("/s") }); });
        QObject::connect(m_menu.Quit, &QAction::triggered, qApp, &QCoreApplication::quit);
        QObject::connect(&service, &TrayService::PausedChanged, &m_menu, &TrayMenu::ShowPaused);
        QObject::connect(&service, &TrayService::IntervalChanged, &m_menu, &TrayMenu::ShowInterval);
        QObject::connect(&service, &TrayService::PausedChanged, &m_menu, showState);
        QObject::connect(&service, &TrayService::IntervalChanged, &m_menu, showState);
        m_icon.setContextMenu(&m_menu);
        // A left click (Plasma, XFCE's panel) opens the window, as the menu's
        // item does; the right click opens the menu.
        QObject::connect(&m_icon, &QSystemTrayIcon::activated, m_menu.OpenWindow,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    m_menu.OpenWindow->trigger();
            });
        if (TrayIconCanShow())
            m_icon.show();
    }

private:
    TrayMenu m_menu;
    QSystemTrayIcon m_icon;
};

} // namespace

int RunTrayLoop(const TrayContext& context)
{
    Registry& registry = context.registry;
    WallClockTimer timer;
    TrayService::Hooks hooks;
    hooks.step
        = [&context, &registry] { ReportStep(TakeRotationStep(context.step, registry, context.desktop)); };
    hooks.storedInterval = [&registry] { return registry.GetRotateEvery(); };
    hooks.currentImage = [&registry] { return registry.GetCurrentImage(); };
    hooks.secondMs = context.secondMs;
    TrayService service(std::move(hooks), timer);

    // The window and --next write the store; its folder is watched, since
    // each write replaces the file. Nothing else wakes the tray.
    const QString storeFolder = QFileInfo(context.storeFilePath).absolutePath();
    QFileSystemWatcher watcher;
    if (!watcher.addPath(storeFolder))
        std::fprintf(stderr,
            "Backdropcycle: cannot watch %s; a new interval takes effect at the next change of "
            "wallpaper.\n",
            qUtf8Printable(storeFolder));
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &service, &TrayService::StoreChanged);
    // "Off", from the tray's menu or the window's, ends the tray: an idle
    // tray would only hold an icon that does nothing.
    QObject::connect(
        &service, &TrayService::SwitchedOff, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    service.Start();

    // The icon is made even when no tray is there yet: at log-on the panel
    // may come up after the tray process, and the icon then appears in it.
    const bool trayThere = context.withIcon && QSystemTrayIcon::isSystemTrayAvailable();
    std::unique_ptr<TrayIcon> icon;
    if (context.withIcon)
        icon = std::make_unique<TrayIcon>(context, service);
    if (!trayThere)
        std::fprintf(stderr,
            "Backdropcycle: this desktop shows no tray icons; the wallpaper keeps rotating "
            "without one.\n");
    return QCoreApplication::exec();
}
