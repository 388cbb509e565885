/*
 * Builds the folder browser's drive list from a fixed root entry, the home folder and the user
 * mounts that QStorageInfo reports, then maps a folder to the drive holding it by the longest root
 * prefix. Every root carries a trailing slash, so prefix tests compare whole folder names.
 */
#include "browser/browser_drives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace BrowserDrives {

namespace {
// The slash keeps prefix tests to whole names: "/mnt/usb" becomes "/mnt/usb/", which is no prefix
// of "/mnt/usb2/".
QString WithSlash(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

bool IsUserMount(const QString& root)
{
    for (const char* place : { "/media/", "/mnt/", "/run/media/" }) {
        // The length test leaves out the bare place itself, e.g. a volume mounted right at
        // "/mnt/".
        if (root.startsWith(QLatin1String(place)) && root.size() > qsizetype(qstrlen(place)))
            return true;
    }
    return false;
}
} // namespace

QList<BrowserDrive> Mounted()
{
    QList<BrowserDrive> drives { { QStringLiteral("/"), QStringLiteral("/") } };
    const QString home = WithSlash(QDir::homePath());
    // A home of "/" would list the root twice.
    if (home != u"/")
        drives.append({ home, QDir::homePath() });
    QList<BrowserDrive> mounts;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = WithSlash(volume.rootPath());
        if (!IsUserMount(root))
            continue;
        const QString name = volume.displayName();
        // Example: a stick at /media/stick named STICK gets "/media/stick (STICK)"; an empty name,
        // or one equal to the path, gives the path alone.
        const QString label = name.isEmpty() || name == volume.rootPath()
            ? volume.rootPath()
            : volume.rootPath() + QStringLiteral(" (") + name + u')';
        mounts.append({ root, label });
    }
    std::sort(mounts.begin(), mounts.end(),
        [](const BrowserDrive& a, const BrowserDrive& b) { return a.root < b.root; });
    drives.append(mounts);
    return drives;
}

int DriveOf(const QList<BrowserDrive>& drives, const QString& folder)
{
    const QString path = WithSlash(folder);
    // Index 0, the root entry "/", is the fallback.
    int best = 0;
    qsizetype bestLength = -1;
    for (int i = 0; i < drives.size(); ++i) {
        const QString& root = drives[i].root;
        // Strict ">" keeps the first of equal-length roots. Example: "/home/ann/pics/" against "/"
        // and "/home/ann/" picks index 1, length 10.
        if (path.startsWith(root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

bool IsReady(const BrowserDrive& drive)
{
    const QFileInfo info(drive.root);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace BrowserDrives
