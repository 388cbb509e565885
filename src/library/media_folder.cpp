/*
 * Chooses the picture folder for start-up and lists its pictures. LoadImageFolder prefers the
 * stored "Image Path" and, failing that, stores a fallback folder with a trailing "/".
 * ScanImagePaths then maps each picture name in that folder to its full path.
 */
#include "media_folder.h"

#include "app_settings.h"
#include "app_texts.h"
#include "cache_paths.h"
#include "media_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace MediaFolder {

bool HoldsFiles(const QString& folder)
{
    // The trailing-slash test comes before any disk access, so a text such as "pics" fails even
    // when the folder exists.
    if (!folder.endsWith(u'/') || !QFileInfo(folder).isDir())
        return false;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    return it.hasNext();
}

QString LoadImageFolder(AppSettings& settings, const QString& appFolder, const QString& shownFolder)
{
    const QString value = settings.Table().GetSettingValue(SettingNames::ImagePath);
    if (!value.isEmpty() && HoldsFiles(value))
        return value;
    QString folder = shownFolder.isEmpty() ? CachePaths::GetDefaultImageFolder(appFolder) : shownFolder;
    // The "/" is appended so that later joins such as folder + name give valid paths.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    settings.Table().SetSettingValue(SettingNames::ImagePath, folder);
    settings.SaveProperties();
    return folder;
}

QMap<QString, QString> ScanImagePaths(const QString& folder)
{
    QMap<QString, QString> paths;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return paths;
    // The iterator is not recursive, so pictures in subfolders are left out. Keying the map by
    // bare name keeps it sorted by name.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (IsImageFile(name))
            paths.insert(name, folder + name);
    }
    return paths;
}

} // namespace MediaFolder
