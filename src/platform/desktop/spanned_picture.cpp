/*
 * Builds one picture across several monitors, writes it to a private folder under a fresh name and
 * hands it to a desktop through a caller's callback. Compose and ComposeSpan draw the image and
 * Save writes it. Show and ShowSpanParts run the whole sequence: save, then call show. On success
 * RemoveOthers clears the earlier files; on failure the new ones are deleted. Either way the
 * folder keeps only what the desktop last took.
 */
#include "platform/desktop/spanned_picture.h"

#include "core/atomic_file.h"
#include "core/private_files.h"
#include "platform/desktop/wallpaper_geometry.h"
#include "platform/desktop/x11_root_picture.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SpannedPicture {

namespace {
const QString Prefix = QStringLiteral("spanned-");
}

QImage Compose(const std::vector<MonitorPicture>& pictures, WallpaperMode mode)
{
    QRect box;
    // Two monitors at 0,0 1920x1080 and 1920,-200 1280x1024 give a box at 0,-200 of 3200x1280.
    // Moved to 0,0, their areas start at 0,200 and 1920,0.
    for (const MonitorPicture& picture : pictures)
        box = box.united(picture.monitor.rect);
    if (box.isEmpty())
        return {};
    std::vector<std::pair<QImage, QRect>> placed;
    for (const MonitorPicture& picture : pictures) {
        const QRect area = picture.monitor.rect.translated(-box.topLeft());
        if (area.isEmpty())
            continue;
        // One unreadable picture makes the whole result null, rather than a picture with a hole in
        // it.
        QImage image = X11RootPicture::Load(picture.imagePath, area.size(), mode);
        if (image.isNull())
            return {};
        placed.emplace_back(std::move(image), area);
    }
    return X11RootPicture::ComposeEach(placed, box.size(), mode);
}

QImage ComposeSpan(const QString& imagePath, const std::vector<DesktopMonitor>& monitors)
{
    std::vector<QRect> areas;
    for (const DesktopMonitor& monitor : monitors)
        areas.push_back(monitor.rect);
    const QRect box = WallpaperGeometry::BoundingBox(areas);
    if (box.isEmpty())
        return {};
    const QImage picture = X11RootPicture::Load(imagePath, box.size(), WallpaperMode::Fill);
    return X11RootPicture::Compose(picture, box.size(), WallpaperMode::Fill);
}

QString Save(const QImage& picture, const QString& folder)
{
    if (picture.isNull() || !PrivateFiles::MakeFolder(folder))
        return {};
    PrivateFiles::Tighten(folder);
    QString path;
    // Hex milliseconds give names that grow with time. A taken name moves on by one, so parts
    // saved in the same millisecond still get distinct names. A dangling link counts as taken,
    // because exists() reports it as missing.
    for (qint64 stamp = QDateTime::currentMSecsSinceEpoch();; ++stamp) {
        path = QDir(folder).filePath(Prefix + QString::number(stamp, 16) + QStringLiteral(".bmp"));
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            break;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP"))
        return {};
    // Written whole or not at all (the desktop may read it at any moment),
    // and never through a link someone left at the name.
    if (!AtomicFile::Write(path, bytes, AtomicFile::Access::OwnerOnly))
        return {};
    return path;
}

void RemoveOthers(const QString& folder, const QStringList& keep)
{
    QStringList kept;
    for (const QString& path : keep)
        kept << QFileInfo(path).fileName();
    const QDir dir(folder);
    // Only files named spanned-*.bmp are touched, matched by file name alone, so other files in
    // the folder stay.
    for (const QString& name : dir.entryList({ Prefix + QStringLiteral("*.bmp") }, QDir::Files))
        if (!kept.contains(name))
            QFile::remove(dir.filePath(name));
}

bool Show(const std::vector<MonitorPicture>& pictures, WallpaperMode mode, const QString& folder,
    const std::function<bool(const QString& path)>& show)
{
    const QString spanned = Save(Compose(pictures, mode), folder);
    if (spanned.isEmpty())
        return false;
    if (!show(spanned)) {
        QFile::remove(spanned);
        return false;
    }
    RemoveOthers(folder, { spanned });
    return true;
}

bool ShowSpanParts(const QString& imagePath, const std::vector<DesktopMonitor>& monitors,
    const QString& folder, const std::function<bool(const std::vector<MonitorPicture>& parts)>& show)
{
    const QImage spanned = ComposeSpan(imagePath, monitors);
    if (spanned.isNull())
        return false;
    std::vector<QRect> areas;
    for (const DesktopMonitor& monitor : monitors)
        areas.push_back(monitor.rect);
    // This is the same corner that ComposeSpan moved to 0,0, so each monitor's rectangle lines up
    // with its part of the image.
    const QPoint corner = WallpaperGeometry::BoundingBox(areas).topLeft();
    std::vector<MonitorPicture> parts;
    QStringList saved;
    bool ok = true;
    for (const DesktopMonitor& monitor : monitors) {
        const QString path = Save(spanned.copy(monitor.rect.translated(-corner)), folder);
        ok = ok && !path.isEmpty();
        // One failed save stops the loop, and the parts already saved are removed below.
        if (path.isEmpty())
            break;
        saved << path;
        parts.push_back({ monitor, path });
    }
    if (!ok || !show(parts)) {
        for (const QString& path : saved)
            QFile::remove(path);
        return false;
    }
    RemoveOthers(folder, saved);
    return true;
}

} // namespace SpannedPicture
