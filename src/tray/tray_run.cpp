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
        // The window's menu switches it too, so the store says what is checked.
        QObject::connect(&m_menu, &QMenu::aboutToShow, &m_menu,
            [this, &registry] { m_menu.RandomOrder->setChecked(registry.GetRandomOrder()); });
        QObject::connect(m_menu.RandomOrder, &QAction::triggered, &m_menu,
            [&registry](bool on) { registry.SetRandomOrder(on); });
        QObject::connect(m_menu.OpenWindow, &QAction::triggered, [exe] { QProcess::startDetached(exe, {}); });
        QObject::connect(m_menu.StartSlideshow, &QAction::triggered,
            [exe] { QProcess::startDetached(exe, { QStringLiteral("/s") }); });
        QObject::connect(m_menu.Quit, &QAction::triggered, qApp, &QCoreApplication::quit);
        QObject::connect(&service, &TrayService::PausedChanged, &m_menu, &TrayMenu::ShowPaused);
        QObject::connect(&service, &TrayService::IntervalChanged, &m_menu, &TrayMenu::ShowInterval);
        QObject::connect(&service, &TrayService::PausedChanged, &m_menu, showState);
        QObject::connect(&service, &TrayService::IntervalChanged, &m_menu, showState);
        m_icon.setContextMenu(&m_menu);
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
