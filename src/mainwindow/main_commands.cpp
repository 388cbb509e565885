/*
 * Carries out the main window's commands against the settings table, the registry and the desktop.
 * Setting a picture as wallpaper and emptying the bitmap cache run through
 * EventLoopTurns::RunInBackground, each with a desktop back end made fresh from the factory for
 * that call. The option clicks write either the settings table, which is then saved, or a registry
 * value. Screen-saver work goes through the owned ScreenSaver, whose timer and lock values come
 * from the settings through RoundedNumber.
 */
#include "mainwindow/main_commands.h"

#include "core/app_settings.h"
#include "core/app_texts.h"
#include "core/event_loop_turns.h"
#include "core/registry.h"
#include "display/wallpaper_applier.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/store/registry_file_store.h"
#include "rotation/rotation_step.h"

#include <QProcess>
#include <cmath>
#include <limits>

// m_saver is declared before m_trayLauncher, so the launcher can copy the executable path from it;
// that copy is taken once, here.
MainCommands::MainCommands(AppSettings& settings, Registry& registry, QString appFolder, QString exePath,
    DesktopFactory makeDesktop, EventLoopTurns& turns)
    : m_settings(settings)
    , m_registry(registry)
    , m_appFolder(std::move(appFolder))
    , m_saver(registry, nullptr, std::move(exePath))
    , m_desktopFactory(std::move(makeDesktop))
    , m_trayLauncher(
          [exe = m_saver.GetAppExePath()] { QProcess::startDetached(exe, { QStringLiteral("--tray") }); })
    , m_turns(turns)
{
}

bool MainCommands::Busy() const
{
    return m_turns.BackgroundBusy();
}

void MainCommands::SetScreenSaverHost(ScreenSaverHost* host)
{
    m_saver.SetHost(host);
}

std::int16_t MainCommands::RoundedNumber(const QString& value)
{
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    // Empty text, text that is not a number, infinity and NaN all give 0.
    if (!ok || !std::isfinite(number))
        return 0;
    // nearbyint follows the current rounding mode, to nearest with ties to even by default: "2.5"
    // gives 2 and "3.5" gives 4.
    const double rounded = std::nearbyint(number);
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    // Clamped before the cast, since converting an out-of-range double to a 16-bit integer is
    // undefined: "40000" gives 32767 and "-1e9" gives -32768.
    return static_cast<std::int16_t>(std::clamp(rounded, lowest, highest));
}

QString MainCommands::ScreenSaverPressed(bool install)
{
    // Removal passes an empty path and 0 for both numbers.
    if (!install)
        return m_saver.SetScreenSaverSettings(QString(), 0, 0);
    const SettingsTable& table = m_settings.Table();
    return m_saver.SetScreenSaverSettings(m_saver.GetAppExePath(),
        RoundedNumber(table.GetOptionValue(SettingNames::ScreenSaverActiveTimer)),
        RoundedNumber(table.GetOptionValue(SettingNames::ScreenSaverWithLock)));
}

void MainCommands::SetRotationFiles(QString storeFilePath, QString historyFilePath)
{
    m_storeFilePath = std::move(storeFilePath);
    m_historyFilePath = std::move(historyFilePath);
}

bool MainCommands::SetToWallpaper(const QString& picturePath)
{
    // An empty path returns false without starting any work.
    if (picturePath.isEmpty())
        return false;
    const RotationStepContext context { m_appFolder, m_settings.FilePath(), m_settings.LockPath(),
        UserDataLock::DefaultTimeoutMs, m_historyFilePath,
        // A named picture leaves the random order's round as it is.
        {} };
    RotationStepResult result;
    // The lambda captures context and result by reference; the function returns true only when the
    // work ran and its step reports Applied.
    const bool ran = m_turns.RunInBackground([&] {
        const std::unique_ptr<DesktopBackend> desktop = m_desktopFactory();
        const RotationRequest request { RotationRequest::Kind::Picture, picturePath };
        // With no store file set, the step writes through the window's own registry; otherwise
        // through a registry over its own file store.
        if (m_storeFilePath.isEmpty()) {
            result = TakeRotationStep(context, m_registry, *desktop, request);
            return;
        }
        // A store of the worker's own: the window's may be written meanwhile.
        RegistryFileStore store(m_storeFilePath);
        Registry registry(store);
        result = TakeRotationStep(context, registry, *desktop, request);
    });
    return ran && result.outcome == RotationStepResult::Outcome::Applied;
}

void MainCommands::ClearCache(const QString& folder)
{
    // A copy of the table, taken before the work starts.
    const SettingsTable table = m_settings.Table();
    m_turns.RunInBackground([&] {
        const std::unique_ptr<DesktopBackend> desktop = m_desktopFactory();
        WallpaperApplier(table, m_registry, *desktop, m_appFolder).ClearOldBMPImage(folder);
    });
}

void MainCommands::ButtonOption1_Click(const QString& menuCaption, const QString& screenSaverCaption,
    const QString& wallpaperCaption, const QString& itemCaption)
{
    SettingsTable& table = m_settings.Table();
    // The chosen item is stored under the setting that matches the menu's caption; any other
    // caption changes nothing, but the settings are still saved.
    if (menuCaption == wallpaperCaption)
        table.SetOptionValue(SettingNames::WallpaperStyle, itemCaption);
    else if (menuCaption == screenSaverCaption)
        table.SetOptionValue(SettingNames::ScreenSaverActiveTimer, itemCaption);
    m_settings.SaveProperties();
}

void MainCommands::ButtonOption3_Click(
    const QString& menuCaption, const QString& wallpaperCaption, const QString& itemCaption)
{
    if (menuCaption == wallpaperCaption) {
        // An interval that is not a number counts as none: no log-on start.
        bool ok = false;
        // "0", "-5" and "abc" clear the log-on start, "15" sets it to the executable plus "
        // noshow"; in every case the caption text itself is stored as the interval.
        const double interval = itemCaption.trimmed().toDouble(&ok);
        const bool start = ok && interval > 0;
        m_registry.SetRunValue(
            AppTexts::Title, start ? m_saver.GetAppExePath() + QStringLiteral(" noshow") : QString());
        m_settings.Table().SetOptionValue(SettingNames::RotateWallpaperTimer, itemCaption);
    }
    m_settings.SaveProperties();
}

std::uint32_t MainCommands::RotateEvery() const
{
    return m_registry.GetRotateEvery();
}

void MainCommands::RotateEvery_Click(std::uint32_t seconds)
{
    m_registry.SetRotateEvery(seconds);
    // 0 only stores the value; the launcher may be empty, and then nothing is started.
    if (seconds != 0 && m_trayLauncher)
        m_trayLauncher();
}

bool MainCommands::PicturePerMonitor() const
{
    return m_registry.GetPicturePerMonitor();
}

void MainCommands::PicturePerMonitor_Click(bool on)
{
    m_registry.SetPicturePerMonitor(on);
}

bool MainCommands::RandomOrder() const
{
    return m_registry.GetRandomOrder();
}

void MainCommands::RandomOrder_Click(bool on)
{
    m_registry.SetRandomOrder(on);
}
