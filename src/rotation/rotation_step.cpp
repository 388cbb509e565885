#include "rotation/rotation_step.h"

#include "core/cache_paths.h"
#include "core/registry.h"
#include "core/settings_file.h"
#include "core/settings_table.h"
#include "display/shuffled_round.h"
#include "display/wallpaper_applier.h"
#include "media/media_scan.h"
#include "rotation/staged_store.h"
#include "rotation/step_phases.h"

#include <QFileInfo>
#include <optional>

namespace {

RotationStepResult LockFailure(const UserDataLock& lock)
{
    if (!lock.Failure().isEmpty())
        return { RotationStepResult::Outcome::LockUnavailable, {}, lock.Failure(), {} };
    return { RotationStepResult::Outcome::LockTimedOut, {}, {}, {} };
}

RotationStepResult NothingApplied(const QString& failure)
{
    return { RotationStepResult::Outcome::NothingApplied, {}, failure, {} };
}

} // namespace

RotationStepResult TakeRotationStep(const RotationStepContext& context, Registry& registry,
    DesktopBackend& desktop, const RotationRequest& request)
{
    // Desktop calls go in turn, and a step holds its turn from choosing the
    // picture to recording it: the last step to finish is then the picture
    // on the screen and the one "CurrentImage" names. The file lock is held
    // only while files are read or written, never across a conversion or a
    // desktop call, so the window's saves never wait for those.
    const UserDataLock desktopTurn(DesktopLockPath(context.lockPath), context.lockTimeoutMs);
    if (!desktopTurn.Held())
        return LockFailure(desktopTurn);

    StepState state;
    SettingsTable settings;
    StagedStore staged(registry.Store());
    // The random order's round, read and written with the other files.
    std::optional<ShuffledRound> round;
    {
        const UserDataLock lock(context.lockPath, context.lockTimeoutMs);
        if (!lock.Held())
            return LockFailure(lock);
        ReadSettingsFileChecked(context.settingsFilePath, settings);
        state.history = LoadRotationHistory(context.historyFilePath);
        staged.Keep(RegistryKeys::AppSetting, RegistryKeys::CurrentImage);
        staged.Keep(RegistryKeys::AppSetting, RegistryKeys::PicturePerMonitor);
        staged.Keep(RegistryKeys::AppSetting, RegistryKeys::RandomOrder);
        if (registry.GetRandomOrder())
            round.emplace(LoadShuffledRound(context.randomRoundPath));
    }
    state.folder = MediaScan::LogonImageFolder(settings, context.appFolder);
    CachePaths::MakePath(state.folder);
    state.imagePaths = MediaScan::ScanImagePaths(state.folder);

    Registry stagedRegistry(staged);
    AnsweringDesktop answering(desktop);
    WallpaperApplier applier(settings, stagedRegistry, answering, context.appFolder);
    if (round)
        applier.UseRandomOrder(&*round);
    const AppliedPicture applied
        = ApplyRequest(request, state, applier, stagedRegistry.GetPicturePerMonitor());
    if (applied.path.isEmpty())
        return NothingApplied(applied.failure);
    // A refused picture is not recorded: "CurrentImage" and the desktop
    // record keep naming what the desktop still shows.
    if (answering.Refused())
        return NothingApplied(QStringLiteral("the desktop (%1) refused the picture %2")
                                  .arg(desktop.Name(), QFileInfo(applied.path).fileName()));
    // The picture set by a name outside the folder is named by its path.
    stagedRegistry.SetCurrentImage(applied.currentImage);

    const UserDataLock lock(context.lockPath, context.lockTimeoutMs);
    if (!lock.Held()) {
        RotationStepResult result = LockFailure(lock);
        if (result.failure.isEmpty())
            result.failure = QStringLiteral("the picture is shown, but another Backdropcycle kept the "
                                            "user's files locked too long to record it");
        return result;
    }
    // The desktop record and "CurrentImage" reach the store in one
    // replacement of its file: every replacement waits for the disk.
    staged.WriteTo(registry.Store());
    SaveRotationHistory(context.historyFilePath, state.history);
    if (round && round->Changed())
        SaveShuffledRound(context.randomRoundPath, *round);
    return { RotationStepResult::Outcome::Applied, applied.currentImage, {}, applied.path };
}

QString CurrentPicturePath(const RotationStepContext& context, const Registry& registry)
{
    const QString name = registry.GetCurrentImage();
    if (name.isEmpty())
        return {};
    // A picture set by its file from outside the picture folder.
    if (name.startsWith(u'/'))
        return QFileInfo(name).isFile() ? name : QString();
    SettingsTable settings;
    ReadSettingsFileChecked(context.settingsFilePath, settings);
    return MediaScan::ScanImagePaths(MediaScan::LogonImageFolder(settings, context.appFolder)).value(name);
}
