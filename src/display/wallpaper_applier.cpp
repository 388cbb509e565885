#include "display/wallpaper_applier.h"

#include "core/app_texts.h"
#include "core/cache_paths.h"
#include "core/media_files.h"
#include "core/registry.h"
#include "core/settings_table.h"
#include "display/bitmap_cache.h"
#include "display/bitmap_file.h"
#include "platform/desktop/desktop_backend.h"

#include <QDir>
#include <QFileInfo>

namespace {
WallpaperMode ModeFor(const QString& tile, const QString& style)
{
    if (tile == QLatin1String("0") && style == QLatin1String("1"))
        return WallpaperMode::Center;
    if (tile == QLatin1String("1") && style == QLatin1String("1"))
        return WallpaperMode::Tile;
    if (tile == QLatin1String("0") && style == QLatin1String("2"))
        return WallpaperMode::Stretch;
    return WallpaperMode::Keep;
}
} // namespace

WallpaperStyleValues StyleValuesFor(const QString& styleItem)
{
    // "1", not "0", is the style value of both Center and Tile.
    if (styleItem == QLatin1String("Center"))
        return { QStringLiteral("0"), QStringLiteral("1") };
    if (styleItem == QLatin1String("Tile"))
        return { QStringLiteral("1"), QStringLiteral("1") };
    if (styleItem == QLatin1String("Stretch"))
        return { QStringLiteral("0"), QStringLiteral("2") };
    return {};
}

QString WallpaperApplier::CacheFolderOf(const QString& folder) const
{
    return CachePaths::GetDefaultImageFolder(m_appFolder) + CachePaths::CacheFolderName(folder);
}

std::optional<QString> WallpaperApplier::WallpaperBitmap(const QString& path)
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
    const QString bitmapName = name.left(dot) + QStringLiteral(".BMP");
    const QString cacheFolder = CacheFolderOf(folder);
    CachePaths::MakeImagePath(m_appFolder, folder);
    if (BitmapCache::ConvertToCachedBitmap(path, bitmapName, cacheFolder) == BitmapCache::Result::Failed)
        return std::nullopt;
    return cacheFolder + bitmapName;
}

bool WallpaperApplier::SetWallpaperImage(const QString& path)
{
    const std::optional<QString> bitmap = WallpaperBitmap(path);
    if (!bitmap)
        return false;
    const WallpaperStyleValues values
        = StyleValuesFor(m_settings.GetOptionValue(SettingNames::WallpaperStyle));
    SetDesktopWallpaper(*bitmap, values.tile, values.style);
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
    qsizetype i = last;
    for (qsizetype k = 0; k < last; ++k) {
        if (names.at(k) == current) {
            i = k;
            break;
        }
    }
    const qsizetype next = i < last - 1 ? i + 1 : 0;
    QStringList order;
    order.reserve(last);
    for (qsizetype k = 0; k < last; ++k)
        order << names.at((next + k) % last);
    return order;
}

QString WallpaperApplier::ApplyNextLogonWallpaper(const QMap<QString, QString>& imagePaths, bool perMonitor)
{
    const QString current = m_registry.GetCurrentImage();
    const QString folder = m_settings.GetSettingValue(SettingNames::ImagePath);
    const QStringList candidates = LogonCandidates(m_settings.GetSettingValue(folder), current);
    if (perMonitor) {
        const std::vector<DesktopMonitor> monitors = m_desktop.Monitors();
        if (monitors.size() > 1)
            return ApplyPerMonitor(imagePaths, candidates, monitors);
    }
    // One missing or broken picture must not hold the rotation up for good:
    // the next selected one that works is applied and remembered.
    for (const QString& name : candidates) {
        const auto found = name.isEmpty() ? imagePaths.constEnd() : imagePaths.constFind(name);
        if (found == imagePaths.constEnd())
            continue;
        if (SetWallpaperImage(found.value())) {
            m_registry.SetCurrentImage(name);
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
    QStringList names;
    QStringList bitmaps;
    for (const QString& name : candidates) {
        if (static_cast<std::size_t>(bitmaps.size()) == monitors.size())
            break;
        const auto found = name.isEmpty() ? imagePaths.constEnd() : imagePaths.constFind(name);
        if (found == imagePaths.constEnd())
            continue;
        if (const std::optional<QString> bitmap = WallpaperBitmap(found.value())) {
            names << name;
            bitmaps << *bitmap;
        }
    }
    if (bitmaps.isEmpty())
        return {};
    std::vector<MonitorPicture> pictures;
    for (std::size_t i = 0; i < monitors.size(); ++i)
        pictures.push_back({ monitors[i], bitmaps.at(static_cast<qsizetype>(i) % bitmaps.size()) });
    const WallpaperStyleValues values
        = StyleValuesFor(m_settings.GetOptionValue(SettingNames::WallpaperStyle));
    // The record names the first monitor's picture, the one a desktop that
    // reads only the record would show.
    m_registry.WriteRegistryString(RegistryKeys::Desktop, QStringLiteral("Wallpaper"), bitmaps.first());
    m_registry.WriteRegistryString(RegistryKeys::Desktop, QStringLiteral("TileWallpaper"), values.tile);
    m_registry.WriteRegistryString(RegistryKeys::Desktop, QStringLiteral("WallpaperStyle"), values.style);
    m_desktop.SetWallpapers(pictures, ModeFor(values.tile, values.style));
    const QString last = names.at(static_cast<qsizetype>(monitors.size() - 1) % names.size());
    m_registry.SetCurrentImage(last);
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
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!dir.remove(name))
            return;
        if (yield)
            yield();
    }
}
