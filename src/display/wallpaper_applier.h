// Turns a picture file into the desktop wallpaper, and the log-on step that
// advances the wallpaper to the next selected picture.
#pragma once

#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "display/wallpaper_style.h"

class DesktopBackend;
struct DesktopMonitor;
class Registry;
class SettingsTable;
class ShuffledRound;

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

    // With a round, the log-on step takes the ticked pictures in its random
    // order and tells it which it showed; without (the default), in turn.
    void UseRandomOrder(ShuffledRound* round) { m_round = round; }

    // Applies the picture at path as wallpaper: a BMP in place, a JPG or GIF
    // through the bitmap cache (at the size the style shows it at on the
    // largest monitor, and kept within the cache's limit), anything else not
    // at all. False when nothing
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
    // pictures that work) and "CurrentImage" is the last one used; the Span
    // style puts one picture over all of them all the same.
    QString ApplyNextLogonWallpaper(const QMap<QString, QString>& imagePaths, bool perMonitor = false);

    // Deletes every file of the picture folder's cache folder; yield runs
    // after each file. Stops at the first file that cannot be deleted.
    void ClearOldBMPImage(const QString& folder, const std::function<void()>& yield = {});

    // The cached bitmap's folder for a picture folder.
    QString CacheFolderOf(const QString& folder) const;

private:
    // The bitmap the desktop is handed for a picture; nothing when the
    // picture cannot be read or converted.
    std::optional<QString> WallpaperBitmap(const QString& path, WallpaperMode mode);
    // SetWallpaperImage with the monitors asked already in this call.
    bool ApplyPicture(const QString& path);
    // The size a converted picture is made for: the widest and the tallest
    // monitor, the box around them all for Span; invalid when the desktop
    // does not tell its monitors. The desktop is asked once per call of
    // SetWallpaperImage or ApplyNextLogonWallpaper.
    QSize ScreenFor(WallpaperMode mode);
    // Once a bitmap was converted, the cache goes back under its limit,
    // keeping the ones on the desktop.
    void KeepCacheInBudget(const QStringList& shown);
    QString ApplyPerMonitor(const QMap<QString, QString>& imagePaths, const QStringList& candidates,
        const std::vector<DesktopMonitor>& monitors);

    const SettingsTable& m_settings;
    Registry& m_registry;
    DesktopBackend& m_desktop;
    QString m_appFolder;
    ShuffledRound* m_round = nullptr;
    std::optional<std::vector<DesktopMonitor>> m_monitors;
    bool m_converted = false;
};

// The name that follows current in a selection list ("a,b,c,"), wrapping
// after the last; the first name when current is not in the list; empty when
// the list holds no name.
QString NextSelectedName(const QString& list, const QString& current);

// Every name of the selection list in the order the log-on step tries them:
// NextSelectedName first, then on round the list, each once.
QStringList LogonCandidates(const QString& list, const QString& current);
