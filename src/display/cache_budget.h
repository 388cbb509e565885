// The bitmap cache's limit: when the cached bitmaps together grow past it,
// the oldest go first; the ones on the desktop stay.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace CacheBudget {

// Used when the per-user "Cache Limit MB" is missing or 0.
constexpr std::uint32_t DefaultLimitMB = 1024;

struct CachedFile {
    QString path;
    qint64 size = 0;
    qint64 modifiedMs = 0;
};

// The files to remove so that the rest add up to at most limitBytes: the
// oldest first (the same age by path), never one of keep. Keep alone may
// stay above the limit.
QStringList Evictions(std::vector<CachedFile> files, qint64 limitBytes, const QStringList& keep);

// Every bitmap the cache made under imagesFolder (a cache name and the
// source stamp inside); the user's own pictures there, links and whatever
// lies behind a link are not among them.
std::vector<CachedFile> CachedBitmaps(const QString& imagesFolder);

// Removes the Evictions of the cache under imagesFolder; how many went.
int Trim(const QString& imagesFolder, qint64 limitBytes, const QStringList& keep);

} // namespace CacheBudget
