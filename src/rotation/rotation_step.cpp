#include "rotation/rotation_step.h"

#include "core/cache_paths.h"
#include "core/registry.h"
#include "core/settings_file.h"
#include "core/settings_table.h"
#include "display/shuffled_round.h"
#include "display/wallpaper_applier.h"
#include "media/media_scan.h"

#include <optional>

RotationStepResult TakeRotationStep(const RotationStepContext& context, Registry& registry,
    DesktopBackend& desktop, const RotationRequest& request)
{
    // Previous and a named picture come with the history; until then they change nothing.
    if (request.kind != RotationRequest::Kind::Next)
        return {};
    // Held from reading "CurrentImage" to writing the next one, and across
    // the desktop call between them: the last step to finish is then also
    // the picture on the screen.
    const UserDataLock lock(context.lockPath, context.lockTimeoutMs);
    if (!lock.Held() && !lock.Failure().isEmpty())
        return { RotationStepResult::Outcome::LockUnavailable, {}, lock.Failure(), {} };
    if (!lock.Held())
        return { RotationStepResult::Outcome::LockTimedOut, {}, {}, {} };
    // The desktop record and "CurrentImage" reach the store in one
    // replacement of its file when the step ends, still under the lock:
    // every replacement waits for the disk.
    const UserStoreBatch batch(registry.Store());

    SettingsTable settings;
    ReadSettingsFileChecked(context.settingsFilePath, settings);
    const QString folder = MediaScan::LogonImageFolder(settings, context.appFolder);
    CachePaths::MakePath(folder);
    const QMap<QString, QString> imagePaths = MediaScan::ScanImagePaths(folder);
    WallpaperApplier applier(settings, registry, desktop, context.appFolder);
    // The random order's round is read and written under the same lock.
    std::optional<ShuffledRound> round;
    if (registry.GetRandomOrder())
        applier.UseRandomOrder(&round.emplace(LoadShuffledRound(context.randomRoundPath)));
    const QString name = applier.ApplyNextLogonWallpaper(imagePaths, registry.GetPicturePerMonitor());
    if (round && round->Changed() && !name.isEmpty())
        SaveShuffledRound(context.randomRoundPath, *round);
    if (name.isEmpty())
        return { RotationStepResult::Outcome::NothingApplied, {}, {}, {} };
    return { RotationStepResult::Outcome::Applied, name, {}, imagePaths.value(name) };
}

QString CurrentPicturePath(const RotationStepContext& context, const Registry& registry)
{
    const QString name = registry.GetCurrentImage();
    if (name.isEmpty())
        return {};
    SettingsTable settings;
    ReadSettingsFileChecked(context.settingsFilePath, settings);
    return MediaScan::ScanImagePaths(MediaScan::LogonImageFolder(settings, context.appFolder)).value(name);
}
