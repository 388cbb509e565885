/*
 * Trims the bitmap cache. CachedBitmaps finds files that have a cache name and a readable source
 * stamp, Evictions picks the oldest until the total fits, and Trim deletes them. Keep paths are
 * cleaned and made absolute, like the found paths, so that contains() matches them.
 */
#include "display/cache_budget.h"

#include "display/bitmap_file.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace CacheBudget {

QStringList Evictions(std::vector<CachedFile> files, qint64 limitBytes, const QStringList& keep)
{
    qint64 total = 0;
    for (const CachedFile& file : files)
        total += file.size;
    std::sort(files.begin(), files.end(), [](const CachedFile& a, const CachedFile& b) {
        // Breaking ties by path makes the choice the same on every run.
        return a.modifiedMs != b.modifiedMs ? a.modifiedMs < b.modifiedMs : a.path < b.path;
    });
    QStringList removed;
    for (const CachedFile& file : files) {
        // Files 400, 300 and 500 (oldest first) with a limit of 800 total 1200; removing the 400
        // leaves 800, so the loop stops there.
        if (total <= limitBytes)
            break;
        if (keep.contains(file.path))
            continue;
        removed << file.path;
        total -= file.size;
    }
    return removed;
}

std::vector<CachedFile> CachedBitmaps(const QString& imagesFolder)
{
    // The name CachedBitmapName gives; the stamp inside tells the cache's
    // file from a picture of the user's that happens to be named alike.
    static const QRegularExpression cacheName(
        QStringLiteral("\\.(Center|Tile|Stretch|Fill|Fit|Span|Full)(-[0-9]+x[0-9]+)?\\.BMP$"));
    std::vector<CachedFile> files;
    QDirIterator it(imagesFolder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // The name is tested first, so only matching files are opened to read their stamp.
        if (!cacheName.match(info.fileName()).hasMatch() || info.isSymLink() || !BitmapFile::ReadStamp(path))
            continue;
        files.push_back({ QDir::cleanPath(info.absoluteFilePath()), info.size(),
            info.lastModified().toMSecsSinceEpoch() });
    }
    return files;
}

int Trim(const QString& imagesFolder, qint64 limitBytes, const QStringList& keep)
{
    QStringList kept;
    for (const QString& path : keep)
        kept << QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    int removed = 0;
    // Only removals that succeed are counted; a file that cannot be removed stays and is left out
    // of the count.
    for (const QString& path : Evictions(CachedBitmaps(imagesFolder), limitBytes, kept))
        if (QFile::remove(path))
            ++removed;
    return removed;
}

} // namespace CacheBudget
