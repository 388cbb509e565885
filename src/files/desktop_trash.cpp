#include "files/desktop_trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace DesktopTrash {

bool MoveToTrash(const QString& path)
{
    // Qt takes the working folder for the trash when it cannot make the
    // home trash, so the home trash is made here first, or nothing is moved.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return false;
    const QString home = data + QStringLiteral("/Trash");
    if (!QFileInfo(home).isDir()) {
        if (!QDir().mkpath(home))
            return false;
        QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!QFileInfo(home).isDir())
        return false;
    return QFile::moveToTrash(path);
}

} // namespace DesktopTrash
