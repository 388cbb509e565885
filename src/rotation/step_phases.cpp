/*
 * Turns a rotation request into a set wallpaper: ApplyRequest picks Next, Previous or a named
 * picture. Each sets the file through the WallpaperApplier and only then updates the StepState
 * history, so a picture the applier rejects leaves the history in place. AnsweringDesktop sits in
 * front of the desktop and latches any refusal for the caller to check. CurrentImageFor and
 * PictureFileProblem serve these paths, and DesktopLockPath places a second lock file beside the
 * per-user one.
 */
#include "rotation/step_phases.h"

#include "core/media_files.h"
#include "core/registry.h"
#include "display/wallpaper_applier.h"

#include <QFileInfo>

namespace {

bool Exists(const QString& path)
{
    // The filter the history walks use: an entry whose file is no longer a regular file is passed
    // over.
    return QFileInfo(path).isFile();
}

// Sets a picture from the history by its index; false when it could not be
// read or converted.
bool ApplyFromHistory(int index, StepState& state, WallpaperApplier& applier, AppliedPicture& applied)
{
    const QString path = state.history.paths.at(index);
    if (!applier.SetWallpaperImage(path))
        return false;
    // The history's current index moves only after the applier accepted the file.
    state.history.current = index;
    applied = { path, CurrentImageFor(path, state), {} };
    return true;
}

AppliedPicture ApplyNext(StepState& state, WallpaperApplier& applier, bool perMonitor)
{
    // After Previous, Next walks forward through what was shown before it
    // takes a picture the history does not hold yet.
    AppliedPicture applied;
    // The walk is a copy, so a picture that fails to apply advances only the walk. E.g. with
    // current at 2 and entry 3 unreadable, the walk moves to 3 and tries further while the state
    // stays at 2.
    RotationHistory walk = state.history;
    while (const std::optional<int> index = walk.Next(Exists)) {
        if (ApplyFromHistory(*index, state, applier, applied))
            return applied;
        walk.current = *index;
    }
    // With nothing further in the history, the applier picks from the folder's pictures; an empty
    // name means none was set, and the result then has no failure text.
    const QString name = applier.ApplyNextLogonWallpaper(state.imagePaths, perMonitor);
    if (name.isEmpty())
        return { {}, {}, {} };
    // The chosen name maps back to its full path, so the history records paths, not names.
    const QString path = state.imagePaths.value(name);
    state.history.Record(path);
    return { path, name, {} };
}

AppliedPicture ApplyPrevious(StepState& state, WallpaperApplier& applier)
{
    AppliedPicture applied;
    RotationHistory walk = state.history;
    while (const std::optional<int> index = walk.Previous(Exists)) {
        if (ApplyFromHistory(*index, state, applier, applied))
            return applied;
        walk.current = *index;
    }
    return { {}, {}, QStringLiteral("no picture shown before this one is left to go back to") };
}

AppliedPicture ApplyPicture(const QString& requested, StepState& state, WallpaperApplier& applier)
{
    if (const QString problem = PictureFileProblem(requested); !problem.isEmpty())
        return { {}, {}, problem };
    // The file itself, not a link that could be pointed elsewhere meanwhile.
    const QString path = QFileInfo(requested).canonicalFilePath();
    if (!applier.SetWallpaperImage(path))
        return { {}, {}, QStringLiteral("%1 cannot be read as a picture").arg(requested) };
    state.history.Record(path);
    return { path, CurrentImageFor(path, state), {} };
}

} // namespace

bool AnsweringDesktop::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    const bool took = m_desktop.SetWallpaper(imagePath, mode);
    // A refusal stays latched for the rest of the step, even if a later call succeeds.
    m_refused = m_refused || !took;
    return took;
}

bool AnsweringDesktop::SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode)
{
    const bool took = m_desktop.SetWallpapers(pictures, mode);
    m_refused = m_refused || !took;
    return took;
}

QString CurrentImageFor(const QString& path, const StepState& state)
{
    const QString name = QFileInfo(path).fileName();
    const auto found = state.imagePaths.constFind(name);
    // A matching name alone is not enough, since a file of that name could lie elsewhere. Both
    // paths are resolved and compared, so /tmp/a.jpg keeps its full path when the folder's a.jpg
    // is another file.
    if (found != state.imagePaths.constEnd()
        && QFileInfo(found.value()).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
        return name;
    return path;
}

QString PictureFileProblem(const QString& path)
{
    const QFileInfo info(path);
    // A relative path is refused before any file check, as it would be resolved against the
    // working directory.
    if (path.isEmpty() || !info.isAbsolute())
        return QStringLiteral("%1 is not the full path of a picture file").arg(path);
    if (!info.exists())
        return QStringLiteral("%1 does not exist").arg(path);
    if (!info.isFile())
        return QStringLiteral("%1 is not a regular file").arg(path);
    if (!IsImageFile(path) && !IsBitmapFile(path))
        return QStringLiteral("%1 is not a picture file (BMP, JPG or GIF)").arg(path);
    if (!info.isReadable())
        return QStringLiteral("%1 cannot be read").arg(path);
    return {};
}

AppliedPicture ApplyRequest(
    const RotationRequest& request, StepState& state, WallpaperApplier& applier, bool perMonitor)
{
    switch (request.kind) {
    case RotationRequest::Kind::Next:
        return ApplyNext(state, applier, perMonitor);
    case RotationRequest::Kind::Previous:
        return ApplyPrevious(state, applier);
    case RotationRequest::Kind::Picture:
        return ApplyPicture(request.picturePath, state, applier);
    }
    // Reached only for a kind outside the enum; the result is empty with no failure text.
    return {};
}

QString DesktopLockPath(const QString& lockPath)
{
    if (lockPath.isEmpty())
        return {};
    // E.g. "/home/u/cfg/user.lock" gives "/home/u/cfg/desktop.lock"; a relative lockPath is first
    // made absolute against the working directory.
    return QFileInfo(lockPath).absolutePath() + QStringLiteral("/desktop.lock");
}
