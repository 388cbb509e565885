#include "core/folder_files.h"

#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

namespace FolderFiles {

QStringList VisibleFiles(const QString& folder)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const int dirFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        // Hidden names, "." and ".." among them.
        if (entry->d_name[0] == '.')
            continue;
        bool isFile = entry->d_type == DT_REG;
        // The entry's type is known without a look at the file itself,
        // except for a link (the file it leads to counts) and on the file
        // systems that leave the type open.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info { };
            isFile = fstatat(dirFd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (isFile)
            names << QFile::decodeName(entry->d_name);
    }
    closedir(dir);
    return names;
}

} // namespace FolderFiles
