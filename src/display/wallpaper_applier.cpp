/*
 * Turns a picture into a bitmap the desktop can take and hands it over. WallpaperBitmap passes a
 * BMP through, or converts another image file into the cache under a name that carries the style
 * and the screen size, and SetDesktopWallpaper writes the desktop record before asking the
 * desktop. The log-on step orders the selection list with LogonCandidates or the shuffled round,
 * then applies the first picture that works, or one picture per monitor. m_monitors caches the
 * monitor list and is reset at the start of each public apply call; m_converted links a conversion
 * to the cache trim that follows it.
 */
#include "display/wallpaper_applier.h"

#include "core/app_texts.h"
#include "core/cache_paths.h"
#include "core/media_files.h"
#include "core/registry.h"
#include "core/settings_table.h"
#include "display/bitmap_cache.h"
#include "display/bitmap_file.h"
#include "display/cache_budget.h"
#include "display/shuffled_round.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/desktop/wallpaper_geometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString WallpaperApplier::CacheFolderOf(const QString& folder) const
{
    return CachePaths::GetDefaultImageFolder(m_appFolder) + CachePaths::CacheFolderName(folder);
}

QSize WallpaperApplier::ScreenFor(WallpaperMode mode)
{
    // The desktop is asked at most once until m_monitors is reset.
    if (!m_monitors)
        m_monitors = m_desktop.Monitors();
    std::vector<QRect> areas;
    for (const DesktopMonitor& monitor : *m_monitors)
        areas.push_back(monitor.rect);
    if (mode == WallpaperMode::Span)
        return WallpaperGeometry::BoundingBox(areas).size();
    QSize screen;
    // Width and height are maxima taken separately: 1920x1080 and 1280x1440 give 1920x1440, a size
    // no single monitor has; with no monitors the default invalid QSize comes back.
    for (const QRect& area : areas)
        screen = screen.expandedTo(area.size());
    return screen;
}

void WallpaperApplier::KeepCacheInBudget(const QStringList& shown)
{
    // Runs only when a conversion has happened since the last trim; the flag is cleared before
    // trimming.
    if (!m_converted)
        return;
    m_converted = false;
    QStringList keep = shown;
    // The bitmap the desktop record names stays as well, even when it is not among the ones just
    // shown.
    keep << m_registry.ReadUserRegistryString(RegistryKeys::Desktop, QStringLiteral("Wallpaper"));
    // Widened to 64 bits before the shift, so a large limit cannot overflow; 200 MB becomes
    // 209,715,200 bytes.
    const qint64 limit = qint64(m_registry.GetCacheLimitMB(CacheBudget::DefaultLimitMB)) << 20;
    CacheBudget::Trim(CachePaths::GetDefaultImageFolder(m_appFolder), limit, keep);
}

std::optional<QString> WallpaperApplier::WallpaperBitmap(const QString& path, WallpaperMode mode)
{
    if (IsBitmapFile(path)) {
        // A bitmap is applied in place; one that is missing or cut short is
        // not handed to the desktop at all.
        if (!BitmapFile::LooksComplete(path))
            return std::nullopt;
        return path;
    }
    if (!IsImageFile(path))
        return std::nullopt;

    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString cacheFolder = CacheFolderOf(folder);
    // A picture kept at its own size is named by the style alone.
    const bool scaled = mode != WallpaperMode::Tile && mode != WallpaperMode::Keep;
    const QSize screen = scaled ? ScreenFor(mode) : QSize();
    // Example: /pics/beach.jpg with Fill on a 1920x1080 screen maps to beach.Fill-1920x1080.BMP in
    // that folder's cache folder; with Tile it maps to beach.Tile.BMP, whatever the screen.
    const QString bitmap = cacheFolder + CachedBitmapName(name.left(dot), mode, screen);
    CachePaths::MakeImagePath(m_appFolder, folder);
    const BitmapCache::Result result = BitmapCache::ConvertToCachedBitmap(path, bitmap, mode, screen);
    if (result == BitmapCache::Result::Failed)
        return std::nullopt;
    // A result that is neither Failed nor Converted reuses the bitmap as it is and leaves
    // m_converted unset, so no cache trim follows.
    if (result == BitmapCache::Result::Converted) {
        m_converted = true;
        // The whole-size copy an older version made goes once its successor is there.
        const QString older = cacheFolder + name.left(dot) + QStringLiteral(".BMP");
        // The older copy, beach.BMP for beach.jpg, is deleted only when ReadStamp gives nothing
        // for it.
        if (!BitmapFile::ReadStamp(older))
            QFile::remove(older);
    }
    return bitmap;
}

bool WallpaperApplier::SetWallpaperImage(const QString& path)
{
    // Monitors come and go between two calls.
    m_monitors.reset();
    return ApplyPicture(path);
}

bool WallpaperApplier::ApplyPicture(const QString& path)
{
    // The style is read from the settings table at each call; an item that is no style yields
    // empty values and so the Keep placement.
    const WallpaperStyleValues values
        = StyleValuesFor(m_settings.GetOptionValue(SettingNames::WallpaperStyle));
    const std::optional<QString> bitmap = WallpaperBitmap(path, ModeFor(values.tile, values.style));
    if (!bitmap)
        return false;
    // The desktop's answer is ignored: true here means only that a bitmap was found or made.
    SetDesktopWallpaper(*bitmap, values.tile, values.style);
    KeepCacheInBudget({ *bitmap });
    return true;
}

bool WallpaperApplier::SetDesktopWallpaper(
    const QString& bitmapPath, const QString& tile, const QString& style)
{
    m_registry.WriteRegistryString(RegistryKeys::Desktop, QStringLiteral("Wallpaper"), bitmapPath);
    m_registry.WriteRegistryString(RegistryKeys::Desktop, QStringLiteral("TileWallpaper"), tile);
    m_registry.WriteRegistryString(RegistryKeys::Desktop, QStringLiteral("WallpaperStyle"), style);
    return m_desktop.SetWallpaper(bitmapPath, ModeFor(tile, style));
}

QString NextSelectedName(const QString& list, const QString& current)
{
    const QStringList names = LogonCandidates(list, current);
    return names.isEmpty() ? QString() : names.first();
}

QStringList LogonCandidates(const QString& list, const QString& current)
{
    if (list.size() <= 1)
        return {};
    const QStringList names = list.split(u',');
    // The last item is the empty one after the final comma.
    const qsizetype last = names.size() - 1;
    if (last <= 0)
        return {};
    // Only items followed by a comma are candidates; when current is not among them, i starts at
    // last, which selects the first name below.
    qsizetype i = last;
    for (qsizetype k = 0; k < last; ++k) {
        if (names.at(k) == current) {
            i = k;
            break;
        }
    }
    // Example: with "a,b,c," last is 3; current b starts at index 2 and gives c, a, b; current c,
    // or a name not in the list, gives a, b, c.
    const qsizetype next = i < last - 1 ? i + 1 : 0;
    QStringList order;
    order.reserve(last);
    for (qsizetype k = 0; k < last; ++k)
        order << names.at((next + k) % last);
    return order;
}

QString WallpaperApplier::ApplyNextLogonWallpaper(const QMap<QString, QString>& imagePaths, bool perMonitor)
{
    m_monitors.reset();
    const QString current = m_registry.GetCurrentImage();
    const QString folder = m_settings.GetSettingValue(SettingNames::ImagePath);
    QStringList candidates = LogonCandidates(m_settings.GetSettingValue(folder), current);
    // The round ignores the current image: it gets the whole list from its start and returns its
    // own shuffled order instead.
    if (m_round)
        candidates = m_round->Order(LogonCandidates(m_settings.GetSettingValue(folder), QString()));
    const WallpaperStyleValues values
        = StyleValuesFor(m_settings.GetOptionValue(SettingNames::WallpaperStyle));
    // A spanned picture covers all monitors; there is no picture per monitor then.
    if (perMonitor && ModeFor(values.tile, values.style) != WallpaperMode::Span) {
        if (!m_monitors)
            m_monitors = m_desktop.Monitors();
        const std::vector<DesktopMonitor> monitors = *m_monitors;
        if (monitors.size() > 1)
            return ApplyPerMonitor(imagePaths, candidates, monitors);
    }
    // One missing or broken picture must not hold the rotation up for good:
    // the next selected one that works is applied and remembered.
    for (const QString& name : candidates) {
        // Empty names, as in "a,,b,", and names missing from imagePaths are passed over.
        const auto found = name.isEmpty() ? imagePaths.constEnd() : imagePaths.constFind(name);
        if (found == imagePaths.constEnd())
            continue;
        if (ApplyPicture(found.value())) {
            // CurrentImage and the round change only for the picture that was applied.
            m_registry.SetCurrentImage(name);
            if (m_round)
                m_round->Shown({ name });
            return name;
        }
    }
    return {};
}

QString WallpaperApplier::ApplyPerMonitor(const QMap<QString, QString>& imagePaths,
    const QStringList& candidates, const std::vector<DesktopMonitor>& monitors)
{
    // Only as many pictures are converted as there are monitors; the rest of
    // the list waits for the next step.
    const WallpaperStyleValues values
        = StyleValuesFor(m_settings.GetOptionValue(SettingNames::WallpaperStyle));
    const WallpaperMode mode = ModeFor(values.tile, values.style);
    QStringList names;
    QStringList bitmaps;
    for (const QString& name : candidates) {
        if (static_cast<std::size_t>(bitmaps.size()) == monitors.size())
            break;
        const auto found = name.isEmpty() ? imagePaths.constEnd() : imagePaths.constFind(name);
        if (found == imagePaths.constEnd())
            continue;
        if (const std::optional<QString> bitmap = WallpaperBitmap(found.value(), mode)) {
            names << name;
            bitmaps << *bitmap;
        }
    }
    if (bitmaps.isEmpty())
        return {};
    std::vector<MonitorPicture> pictures;
    for (std::size_t i = 0; i < monitors.size(); ++i)
        pictures.push_back({ monitors[i], bitmaps.at(static_cast<qsizetype>(i) % bitmaps.size()) });
    // The record names the first monitor's picture, the one a desktop that
    // reads only the record would show.
    m_registry.WriteRegistryString(RegistryKeys::Desktop, QStringLiteral("Wallpaper"), bitmaps.first());
    m_registry.WriteRegistryString(RegistryKeys::Desktop, QStringLiteral("TileWallpaper"), values.tile);
    m_registry.WriteRegistryString(RegistryKeys::Desktop, QStringLiteral("WallpaperStyle"), values.style);
    m_desktop.SetWallpapers(pictures, mode);
    KeepCacheInBudget(bitmaps);
    // The name on the last monitor: with 3 monitors and names A, B it is names[2 % 2], that is A,
    // while Shown below makes B the round's last picture.
    const QString last = names.at(static_cast<qsizetype>(monitors.size() - 1) % names.size());
    m_registry.SetCurrentImage(last);
    if (m_round)
        m_round->Shown(names);
    return last;
}

void WallpaperApplier::ClearOldBMPImage(const QString& folder, const std::function<void()>& yield)
{
    // A folder whose cache name is empty would make Images/ itself the cache
    // folder, and that holds the user's pictures.
    if (CachePaths::CacheFolderName(folder).isEmpty())
        return;
    const QString cacheFolder = CacheFolderOf(folder);
    QDir dir(cacheFolder);
    if (!QFileInfo(cacheFolder).isDir())
        return;
    // Hidden and system files are removed as well; subfolders are not listed and stay.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!dir.remove(name))
            return;
        if (yield)
            yield();
    }
}
