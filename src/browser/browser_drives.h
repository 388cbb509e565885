// The "drives" of the folder browser: the places a user picks a folder
// from. The root folder, the home folder and the file systems mounted under
// /media, /mnt and /run/media.
#pragma once

#include <QList>
#include <QString>

struct BrowserDrive {
    QString root; // ends in "/"
    QString label;
};

namespace BrowserDrives {

// The mounted places, root first, then home, then the mounts by path.
QList<BrowserDrive> Mounted();

// The index of the drive that holds folder (the longest root that is a
// prefix of it); 0 when none does.
int DriveOf(const QList<BrowserDrive>& drives, const QString& folder);

// A drive whose root can be listed; an empty card reader or a mount that
// went away cannot.
bool IsReady(const BrowserDrive& drive);

} // namespace BrowserDrives
