#include "tray/tray_run.h"

#include "core/registry.h"
#include "platform/bus/session_bus_connection.h"
#include "platform/bus/window_presence.h"
#include "platform/system/freed_memory.h"
#include "platform/system/wall_clock_timer.h"
#include "rotation/rotation_history.h"
#include "rotation/skip_picture.h"
#include "tray/rotation_bus.h"
#include "tray/serial_worker.h"
#include "tray/tray_icon_picture.h"
#include "tray/tray_menu.h"
#include "tray/tray_service.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <memory>

namespace {

void ReportStep(const RotationStepResult& result)
{
    if (result.outcome != RotationStepResult::Outcome::Applied && !result.failure.isEmpty())
        std::fprintf(
            stderr, "Backdropcycle: the wallpaper was not changed: %s.\n", qUtf8Printable(result.failure));
    else if (result.outcome == RotationStepResult::Outcome::LockTimedOut)
        std::fprintf(stderr,
            "Backdropcycle: another Backdropcycle kept the user's files locked too long; "
            "this change of wallpaper was left out.\n");
}

// The full path of the current picture, looked up again only when
// "CurrentImage" or the settings file changed: the look-up reads the
// picture folder.
class CurrentPicture {
public:
    explicit CurrentPicture(const TrayContext& context)
        : m_context(context)
    {
    }
    QString Path()
    {
        const QString name = m_context.registry.GetCurrentImage();
        const QDateTime settingsChanged = QFileInfo(m_context.step.settingsFilePath).lastModified();
        if (name != m_name || settingsChanged != m_settingsChanged) {
            m_name = name;
            m_settingsChanged = settingsChanged;
            m_path = CurrentPicturePath(m_context.step, m_context.registry);
        }
        return m_path;
    }

private:
    const TrayContext& m_context;
    QString m_name;
    QDateTime m_settingsChanged;
    QString m_path;
};

// "Open Backdrop Cycle": the open window comes forward; only when none runs
// is one started.
void OpenWindow(const QString& exe)
{
    if (!ActivateRunningWindow(SessionBusIfAny(), StartersActivationToken(), 2000))
        QProcess::startDetached(exe, {});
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
    TrayIcon(const TrayContext& context, TrayService& service, CurrentPicture& current)
        : m_icon(TrayIconPicture())
    {
        const auto showState = [this, &service, &current] {
            m_icon.setToolTip(
                TrayToolTip(service.Paused(), service.Interval(), QFileInfo(current.Path()).fileName()));
        };
        showState();
        m_menu.ShowPaused(service.Paused());
        m_menu.ShowInterval(service.Interval());
        const QString exe = context.executablePath;
        QObject::connect(m_menu.NextWallpaper, &QAction::triggered, &service, &TrayService::NextWallpaper);
        QObject::connect(
            m_menu.PreviousWallpaper, &QAction::triggered, &service, &TrayService::PreviousWallpaper);
        QObject::connect(m_menu.SkipCurrent, &QAction::triggered, &service, &TrayService::SkipCurrent);
        QObject::connect(m_menu.OpenCurrent, &QAction::triggered, &service, [&current] {
            const QString path = current.Path();
            // The desktop's viewer opens the file; no shell ever sees its name.
            if (!path.isEmpty())
                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        });
        QObject::connect(m_menu.PauseRotation, &QAction::triggered, &service,
            [&service] { service.SetPaused(!service.Paused()); });
        QObject::connect(&m_menu, &TrayMenu::IntervalChosen, &service,
            [&service](std::uint32_t s) { service.SetStoredInterval(s); });
        // The window's menu switches it too, so the store says what is checked.
        Registry& registry = context.registry;
        QObject::connect(&m_menu, &QMenu::aboutToShow, &m_menu,
            [this, &registry] { m_menu.RandomOrder->setChecked(registry.GetRandomOrder()); });
        QObject::connect(m_menu.RandomOrder, &QAction::triggered, &m_menu,
            [&registry](bool on) { registry.SetRandomOrder(on); });
        QObject::connect(m_menu.OpenWindow, &QAction::triggered, [exe] { OpenWindow(exe); });
        QObject::connect(m_menu.StartSlideshow, &QAction::triggered,
            [exe] { QProcess::startDetached(exe, { QStringLiteral("/s") }); });
        QObject::connect(m_menu.Quit, &QAction::triggered, qApp, &QCoreApplication::quit);
        QObject::connect(&service, &TrayService::PausedChanged, &m_menu, &TrayMenu::ShowPaused);
        QObject::connect(&service, &TrayService::IntervalChanged, &m_menu, &TrayMenu::ShowInterval);
        QObject::connect(&service, &TrayService::PausedChanged, &m_menu, showState);
        QObject::connect(&service, &TrayService::IntervalChanged, &m_menu, showState);
        QObject::connect(&service, &TrayService::StateMayHaveChanged, &m_menu, [this, showState, &current] {
            showState();
            m_menu.ShowPicture(!current.Path().isEmpty());
        });
        m_menu.ShowPicture(!current.Path().isEmpty());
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
    SerialWorker worker;
    TrayService::Hooks hooks;
    if (context.workerStep) {
        hooks.step = [&context, &worker](const StepOrder& order, TrayService::StepDone done) {
            worker.Run<RotationStepResult>(
                [&context, order] {
                    const RotationStepResult result = context.workerStep(order);
                    // The tray then waits for an hour or a day: what the
                    // step's pictures took is given back.
                    ReturnFreedMemory();
                    return result;
                },
                [done](const RotationStepResult& result) {
                    ReportStep(result);
                    done(result);
                });
        };
        hooks.storeInterval = [&context, &worker](std::uint32_t seconds, std::function<void()> done) {
            worker.Run<bool>(
                [&context, seconds] {
                    context.workerStoreInterval(seconds);
                    return true;
                },
                [done](bool) { done(); });
        };
    } else {
        hooks.step = [&context, &registry](const StepOrder& order, TrayService::StepDone done) {
            if (order.untickCurrent) {
                const UntickResult untick = UntickCurrentPicture(context.step, registry);
                if (!untick.failure.isEmpty())
                    return done({ RotationStepResult::Outcome::NothingApplied, {}, untick.failure, {} });
            }
            const RotationStepResult result
                = TakeRotationStep(context.step, registry, context.desktop, order.request);
            ReportStep(result);
            done(result);
        };
        hooks.storeInterval = [&registry](std::uint32_t seconds, std::function<void()> done) {
            registry.SetRotateEvery(seconds);
            done();
        };
    }
    hooks.storedInterval = [&registry] { return registry.GetRotateEvery(); };
    hooks.currentImage = [&registry] { return registry.GetCurrentImage(); };
    hooks.secondMs = context.secondMs;
    TrayService service(std::move(hooks), timer);
    CurrentPicture current(context);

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

    // Scripts, panels and the command line reach the rotation here. Without
    // a session bus the tray still rotates; the commands then say no tray runs.
    RotationBus::Hooks busHooks;
    busHooks.currentImagePath = [&current] { return current.Path(); };
    busHooks.history = [&context] { return ReadRotationHistory(context.step.historyFilePath); };
    // Queued, so the caller's answer leaves first.
    busHooks.quit = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
    RotationBus bus(service, std::move(busHooks));
    if (!bus.Publish())
        std::fprintf(stderr,
            "Backdropcycle: the rotation cannot be reached from other programs (%s); it goes on "
            "without.\n",
            qUtf8Printable(bus.Failure()));

    service.Start();

    // The icon is made even when no tray is there yet: at log-on the panel
    // may come up after the tray process, and the icon then appears in it.
    const bool trayThere = context.withIcon && QSystemTrayIcon::isSystemTrayAvailable();
    std::unique_ptr<TrayIcon> icon;
    if (context.withIcon)
        icon = std::make_unique<TrayIcon>(context, service, current);
    if (!trayThere)
        std::fprintf(stderr,
            "Backdropcycle: this desktop shows no tray icons; the wallpaper keeps rotating "
            "without one.\n");
    return QCoreApplication::exec();
}
