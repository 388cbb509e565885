// Turns a picture file into the desktop wallpaper, and the log-on step that
// advances the wallpaper to the next selected picture.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class DesktopBackend;
struct DesktopMonitor;
class Registry;
class SettingsTable;

// The desktop values written with the wallpaper for a "Wallpaper Style" item.
struct WallpaperStyleValues {
    QString tile;
    QString style;
};
WallpaperStyleValues StyleValuesFor(const QString& styleItem);

class WallpaperApplier {
public:
    WallpaperApplier(
        const SettingsTable& settings, Registry& registry, DesktopBackend& desktop, QString appFolder)
        : m_settings(settings)
        , m_registry(registry)
        , m_desktop(desktop)
        , m_appFolder(std::move(appFolder))
    {
    }

    // Applies the picture at path as wallpaper: a BMP in place, a JPG or GIF
    // through the bitmap cache, anything else not at all. False when nothing
    // was applied because the picture could not be read or converted; the
    // desktop's own answer is not part of the result.
    bool SetWallpaperImage(const QString& path);

    // Writes the desktop record, then asks the desktop to show the bitmap.
    // Returns whether the desktop took it.
    bool SetDesktopWallpaper(const QString& bitmapPath, const QString& tile, const QString& style);

    // The log-on step: the name after "CurrentImage" in the picture folder's
    // selection list, looked up in imagePaths, becomes the wallpaper and the
    // new "CurrentImage". A name that is missing or cannot be applied is
    // passed over for the one after it, at most once round the list; when
    // none works, nothing changes. Returns the name applied, empty when none.
    // With perMonitor and more than one monitor, each monitor takes the next
    // picture in turn (starting over when there are more monitors than
    // pictures that work) and "CurrentImage" is the last one used.
    QString ApplyNextLogonWallpaper(const QMap<QString, QString>& imagePaths, bool perMonitor = false);

    // Deletes every file of the picture folder's cache folder; yield runs
    // after each file. Stops at the first file that cannot be deleted.
    void ClearOldBMPImage(const QString& folder, const std::function<void()>& yield = {});

    // The cached bitmap's folder for a picture folder.
    QString CacheFolderOf(const QString& folder) const;

private:
    // The bitmap the desktop is handed for a picture; nothing when the
    // picture cannot be read or converted.
    std::optional<QString> WallpaperBitmap(const QString& path);
    QString ApplyPerMonitor(const QMap<QString, QString>& imagePaths, const QStringList& candidates,
        const std::vector<DesktopMonitor>& monitors);

    const SettingsTable& m_settings;
    Registry& m_registry;
    DesktopBackend& m_desktop;
    QString m_appFolder;
};

// The name that follows current in a selection list ("a,b,c,"), wrapping
// after the last; the first name when current is not in the list; empty when
// the list holds no name.
QString NextSelectedName(const QString& list, const QString& current);

// Every name of the selection list in the order the log-on step tries them:
// NextSelectedName first, then on round the list, each once.
QStringList LogonCandidates(const QString& list, const QString& current);
