#include "app/application_start.h"

#include "app/session_factories.h"
#include "core/app_folder.h"
#include "core/app_settings.h"
#include "core/app_texts.h"
#include "core/atomic_file.h"
#include "core/bench_switches.h"
#include "core/cache_paths.h"
#include "core/private_files.h"
#include "core/registry.h"
#include "core/screen_twips.h"
#include "core/start_mode.h"
#include "core/user_data_lock.h"
#include "mainwindow/app_icon.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_commands.h"
#include "mainwindow/save_failure_notice.h"
#include "mainwindow/slideshow_controller.h"
#include "music/background_music.h"
#include "platform/bus/rotation_client.h"
#include "platform/bus/window_presence.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/screensaver/xscreensaver_host.h"
#include "platform/store/config_home.h"
#include "platform/store/registry_file_store.h"
#include "platform/store/xdg_autostart.h"
#include "platform/system/display_wait.h"
#include "platform/system/process_runner.h"
#include "platform/system/termination_signal.h"
#include "platform/system/window_system.h"
#include "rotation/picture_file_check.h"
#include "rotation/rotation_step.h"
#include "rotation/skip_picture.h"
#include "tray/rotation_command.h"
#include "tray/tray_run.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <clocale>
#include <cstdio>

namespace {

// The objects every start mode works with. Making them touches no file; the
// start-up order below does the work.
struct Services {
    QString appFolder = AppFolder::Path();
    AppSettings settings { AppFolder::SettingsFilePath() };
    RegistryFileStore store { ConfigHome::RegistryFilePath() };
    XdgAutostart autostart { ConfigHome::AutostartFilePath(), AppFolder::ExecutablePath() };
    Registry registry { store, &autostart };
    // The lock that every process of the user takes around its changes to
    // the settings file and the store.
    QString lockPath = UserDataLockPath(ConfigHome::RegistryFilePath());

    Services()
    {
        settings.SetLockPath(lockPath);
        RemoveUnfinishedWrites();
        TightenPrivateFiles();
    }
    // A process killed while it wrote left its unfinished files beside the
    // real ones: the settings file and the cache under the application
    // folder, the store, and ~/.xscreensaver.
    void RemoveUnfinishedWrites() const
    {
        AtomicFile::RemoveLeftovers(appFolder, true);
        AtomicFile::RemoveLeftovers(QFileInfo(ConfigHome::RegistryFilePath()).path());
        AtomicFile::RemoveLeftovers(QDir::homePath());
    }
    // Older versions left the per-user files and the bitmap cache readable
    // by everyone, though they name and copy pictures that may be private.
    void TightenPrivateFiles() const
    {
        PrivateFiles::TightenTree(QFileInfo(ConfigHome::RegistryFilePath()).path());
        PrivateFiles::Tighten(ConfigHome::AutostartFilePath());
        CachePaths::TightenCache(appFolder);
    }
    RotationStepContext StepContext() const
    {
        return { appFolder, settings.FilePath(), lockPath, UserDataLock::DefaultTimeoutMs,
            ConfigHome::HistoryFilePath(), ConfigHome::RandomRoundFilePath() };
    }
};

// One rotation step with the session's desktop, as the log-on start and
// --next take it.
RotationStepResult TakeOneStep(Services& services)
{
    services.registry.SetCurrentPath(services.appFolder);
    SystemProcessRunner runner;
    const std::unique_ptr<DesktopBackend> desktop
        = CreateDesktopBackend(QProcessEnvironment::systemEnvironment(), runner);
    return TakeRotationStep(services.StepContext(), services.registry, *desktop);
}

// A step asked for by a command word that this process takes itself, with
// the session's desktop.
RotationStepResult TakeRequestedStep(Services& services, const RotationRequest& request)
{
    services.registry.SetCurrentPath(services.appFolder);
    SystemProcessRunner runner;
    const std::unique_ptr<DesktopBackend> desktop
        = CreateDesktopBackend(QProcessEnvironment::systemEnvironment(), runner);
    return TakeRotationStep(services.StepContext(), services.registry, *desktop, request);
}

int Report(const CommandOutcome& outcome)
{
    std::fputs(outcome.out.toLocal8Bit().constData(), stdout);
    std::fputs(outcome.err.toLocal8Bit().constData(), stderr);
    return outcome.exitCode;
}

// The tray's steps on its worker thread: every one with a store, registry
// and desktop of its own, made afresh, so nothing is shared with the tray's
// own thread, which reads the store meanwhile.
RotationStepResult TakeTrayStep(const RotationStepContext& context, const StepOrder& order)
{
    RegistryFileStore store(ConfigHome::RegistryFilePath());
    XdgAutostart autostart(ConfigHome::AutostartFilePath(), AppFolder::ExecutablePath());
    Registry registry(store, &autostart);
    if (order.untickCurrent) {
        const UntickResult untick = UntickCurrentPicture(context, registry);
        if (!untick.failure.isEmpty())
            return { RotationStepResult::Outcome::NothingApplied, {}, untick.failure, {} };
    }
    SystemProcessRunner runner;
    const std::unique_ptr<DesktopBackend> desktop
        = CreateDesktopBackend(QProcessEnvironment::systemEnvironment(), runner);
    return TakeRotationStep(context, registry, *desktop, order.request);
}

// The window raises itself when a second start hands over to it, with the
// Wayland activation token that start was given, so the compositor lets it.
void Activate(QWidget& window, const QString& token)
{
    if (!token.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

// The desktop runs xscreensaver when its program is installed or the user
// has its settings file; elsewhere only the record is kept.
std::unique_ptr<XScreenSaverHost> MakeScreenSaverHost(UserStore& store)
{
    const QString file = QDir::homePath() + QStringLiteral("/.xscreensaver");
    if (QStandardPaths::findExecutable(QStringLiteral("xscreensaver")).isEmpty() && !QFileInfo::exists(file))
        return nullptr;
    return std::make_unique<XScreenSaverHost>(file, store, [] {
        SystemProcessRunner runner;
        return XScreenSaverHost::SystemPresence(runner);
    });
}

// The window xscreensaver made for its screen-saver program; 0 when the
// program was not started by it.
WId ScreenSaverWindow()
{
    bool ok = false;
    const WId id = qEnvironmentVariable("XSCREENSAVER_WINDOW").trimmed().toULongLong(&ok, 0);
    return ok ? id : 0;
}

// A log-on start may come before the X display takes connections, and Qt
// ends the process when it cannot connect. Only a plain X display is waited
// for; any other window system is Qt's to reach.
bool X11DisplayAnswers(int waitMs)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString platform = env.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (env.value(QStringLiteral("DISPLAY")).isEmpty()
        || !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
        || (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb"))))
        return true;
    const QByteArray name = env.value(QStringLiteral("DISPLAY")).toLocal8Bit();
    return DisplayWait::WaitUntil([&name] { return DisplayWait::X11DisplayAnswers(name); },
        waitMs > 0 ? waitMs : DisplayWait::DefaultTimeoutMs, DisplayWait::PollIntervalMs,
        DisplayWait::SystemClock());
}

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int ApplicationStart::RunLogon(int argc, char** argv)
{
    // The log-on pass shows nothing, so it needs no window system connection
    // of Qt's own; the desktop back end talks to the desktop itself.
    QCoreApplication app(argc, argv);
    Services services;
    const RotationStepResult result = TakeOneStep(services);
    // The lock's failure and the store's have been said already; a desktop
    // that refused the picture is said here, for the session's log.
    if (result.outcome == RotationStepResult::Outcome::NothingApplied && !result.failure.isEmpty())
        std::fprintf(
            stderr, "Backdropcycle: the wallpaper was not changed: %s.\n", qUtf8Printable(result.failure));
    return result.outcome == RotationStepResult::Outcome::LockUnavailable
            || !services.store.Failure().isEmpty()
        ? 1
        : 0;
}

int ApplicationStart::RunNext(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A running tray takes the step, so its timer starts again.
    if (const std::optional<CommandOutcome> asked
        = AskRunningTray(ServiceCommand::Next, {}, RotationClient()))
        return Report(*asked);
    Services services;
    const RotationStepResult result = TakeOneStep(services);
    // A store that cannot be written freezes the rotation; it has said why.
    if (!services.store.Failure().isEmpty())
        return 1;
    switch (result.outcome) {
    case RotationStepResult::Outcome::Applied:
        return 0;
    case RotationStepResult::Outcome::NothingApplied:
        if (!result.failure.isEmpty())
            std::fprintf(stderr, "Backdropcycle: the wallpaper was not changed: %s.\n",
                qUtf8Printable(result.failure));
        else
            std::fprintf(stderr,
                "Backdropcycle: the wallpaper was not changed: no picture is ticked in the picture "
                "folder, or none of the ticked ones could be read.\n");
        break;
    case RotationStepResult::Outcome::LockTimedOut:
        if (!result.failure.isEmpty()) {
            std::fprintf(stderr, "Backdropcycle: %s.\n", qUtf8Printable(result.failure));
            break;
        }
        std::fprintf(stderr,
            "Backdropcycle: the wallpaper was not changed: another Backdropcycle kept the "
            "user's files locked too long.\n");
        break;
    case RotationStepResult::Outcome::LockUnavailable:
        // The lock has said why.
        break;
    }
    return 1;
}

int ApplicationStart::RunCommand(int argc, char** argv, const StartRequest& request)
{
    QCoreApplication app(argc, argv);
    // The tray runs elsewhere: a file named relative to here is made whole.
    const QString file = request.file.isEmpty() ? QString() : QFileInfo(request.file).absoluteFilePath();
    if (request.command == ServiceCommand::Set) {
        const PictureFileCheck check = CheckPictureFile(file);
        if (!check.refusal.isEmpty())
            return Report({ 1, {}, QStringLiteral("Backdropcycle: %1\n").arg(check.refusal) });
    }
    if (const std::optional<CommandOutcome> asked = AskRunningTray(request.command, file, RotationClient()))
        return Report(*asked);
    if (!WorksWithoutTray(request.command))
        return Report(NoTrayRuns(request.command));
    Services services;
    switch (request.command) {
    case ServiceCommand::Current: {
        const QString path = CurrentPicturePath(services.StepContext(), services.registry);
        if (path.isEmpty())
            return Report(
                { 1, {}, QStringLiteral("Backdropcycle: no picture has been set as wallpaper yet\n") });
        return Report({ 0, path + u'\n', {} });
    }
    case ServiceCommand::Previous:
        return Report(StepOutcome(TakeRequestedStep(services, { RotationRequest::Kind::Previous, {} })));
    case ServiceCommand::Set:
        return Report(StepOutcome(
            TakeRequestedStep(services, { RotationRequest::Kind::Picture, CheckPictureFile(file).path })));
    default:
        break;
    }
    return Report(StepOutcome(TakeRequestedStep(services, {})));
}

int ApplicationStart::RunTray(int argc, char** argv)
{
    // Held until the process ends; a second tray finds it taken and leaves
    // the first one to do the rotating.
    const InstanceLock instance(ConfigHome::TrayLockFilePath());
    if (!instance.Held() && !instance.Failure().isEmpty()) {
        // Without it a second tray could not tell this one is running.
        std::fprintf(
            stderr, "Backdropcycle: the tray does not start: %s.\n", qUtf8Printable(instance.Failure()));
        return 1;
    }
    if (!instance.Held())
        return 0;
    // Without a graphical session there is no tray to show, but the
    // wallpaper of a desktop reached otherwise still rotates.
    const bool withIcon = HasDisplay();
    const BenchSwitches bench = ReadBenchSwitches(QProcessEnvironment::systemEnvironment());
    if (withIcon && !X11DisplayAnswers(bench.displayWaitMs)) {
        std::fprintf(stderr,
            "Backdropcycle: the tray does not start: the X display %s did not answer within %d "
            "seconds.\n",
            qgetenv("DISPLAY").constData(),
            (bench.displayWaitMs > 0 ? bench.displayWaitMs + 999 : int(DisplayWait::DefaultTimeoutMs))
                / 1000);
        return 1;
    }
    std::unique_ptr<QCoreApplication> app;
    if (withIcon) {
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        QGuiApplication::setDesktopFileName(QStringLiteral("io.github.backdropcycle.Backdropcycle"));
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    Services services;
    services.registry.SetCurrentPath(services.appFolder);
    SystemProcessRunner runner;
    const std::unique_ptr<DesktopBackend> desktop
        = CreateDesktopBackend(QProcessEnvironment::systemEnvironment(), runner);
    TrayContext context { services.StepContext(), services.registry, *desktop, ConfigHome::RegistryFilePath(),
        AppFolder::ExecutablePath(), withIcon, 1000, {}, {} };
    if (bench.traySecondMs > 0)
        context.secondMs = bench.traySecondMs;
    const RotationStepContext stepContext = services.StepContext();
    context.workerStep = [stepContext](const StepOrder& order) { return TakeTrayStep(stepContext, order); };
    context.workerStoreInterval = [](std::uint32_t seconds) {
        RegistryFileStore store(ConfigHome::RegistryFilePath());
        XdgAutostart autostart(ConfigHome::AutostartFilePath(), AppFolder::ExecutablePath());
        Registry(store, &autostart).SetRotateEvery(seconds);
    };
    return RunTrayLoop(context);
}

int ApplicationStart::RunWindow(int argc, char** argv, StartMode mode)
{
    if (!HasDisplay()) {
        std::fprintf(stderr,
            "Backdropcycle needs a graphical desktop, and none was found (DISPLAY and\n"
            "WAYLAND_DISPLAY are both unset). To try it without one, run it under a\n"
            "virtual X server:\n\n"
            "  xvfb-run -a -s \"-noreset -screen 0 1280x1024x24\" %s\n",
            argv[0]);
        return 1;
    }
    const QByteArray platform = WindowSystem::PlatformFor(QProcessEnvironment::systemEnvironment());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    // Only our windows are meant; programs we start choose for themselves.
    if (!platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    // Lets Wayland compositors match the window to its launcher entry and icon;
    // X11 task bars read the icon set on the window itself.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.backdropcycle.Backdropcycle"));
    // One window per user: a second start brings the open one forward and
    // ends. A show for the screen saver is no window start and always runs.
    WindowPresence presence;
    if (mode == StartMode::Normal
        && presence.ClaimOrHandOver(StartersActivationToken()) == WindowPresence::Claim::HandedOver)
        return 0;
    // Under the screen saver xscreensaver starts one show per monitor: the
    // first to take this lock plays the music, the others are silent.
    std::unique_ptr<InstanceLock> musicLock;
    if (mode == StartMode::FullScreen)
        musicLock = std::make_unique<InstanceLock>(ConfigHome::MusicLockFilePath());
    QApplication::setWindowIcon(AppIcon::Icon());
    std::setlocale(LC_NUMERIC, "C");
    Services services;
    services.settings.Load();

    frmMain window(services.settings, services.registry, services.appFolder, SessionWindowFactories());
    // Ticks and choices are saved on a thread of their own: the window never
    // waits while another process holds the user's lock. A save that fails
    // is said once, in the window.
    const QPointer<QWidget> shown(&window);
    services.settings.SaveInBackground([shown](const QString& reason) {
        QMetaObject::invokeMethod(
            qApp,
            [shown, reason] {
                if (shown)
                    ShowSaveFailure(shown, reason);
            },
            Qt::QueuedConnection);
    });
    window.Commands().SetRotationFiles(ConfigHome::RegistryFilePath(), ConfigHome::HistoryFilePath());
    window.Slideshow().SetUnpacedTransitions(
        ReadBenchSwitches(QProcessEnvironment::systemEnvironment()).unpacedTransitions);
    const std::unique_ptr<XScreenSaverHost> screenSaverHost = MakeScreenSaverHost(services.store);
    window.Commands().SetScreenSaverHost(screenSaverHost.get());
    window.Initialize();
    window.SetMode(DisplayModeOf(mode));
    // A lock that cannot be checked at all (no configuration folder yet)
    // leaves the music on: better two shows playing than none.
    if (musicLock && !musicLock->Held() && musicLock->Failure().isEmpty())
        window.Music().SetSilent(true);
    QObject::connect(&presence, &WindowPresence::ActivationRequested, &window,
        [&window](const QString& token) { Activate(window, token); });
    // A screen saver ends when its host stops it, writing nothing, as its
    // window's close box would.
    std::unique_ptr<TerminationSignal> termination;
    if (mode == StartMode::FullScreen) {
        termination = std::make_unique<TerminationSignal>();
        QObject::connect(termination.get(), &TerminationSignal::Received, &window, [&window] {
            window.close();
            QCoreApplication::exit(0);
        });
        if (const WId host = ScreenSaverWindow())
            window.ShowInHostWindow(host);
        else
            window.ShowFullScreenSlideshow();
    } else {
        const auto& table = services.settings.Table();
        window.ShowNormal(Twips::FromSetting(table.GetSettingValue(SettingNames::WindowWidth)),
            Twips::FromSetting(table.GetSettingValue(SettingNames::WindowHeight)));
    }
    window.Timer1().SetState(TickState::FinishStartUp);
    window.CreateToolTip();
    // Closing the window any other way than the exit command writes nothing.
    return app.exec();
}
