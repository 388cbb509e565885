#include "media/media_scan.h"

#include "core/app_texts.h"
#include "core/cache_paths.h"
#include "core/folder_files.h"
#include "core/media_files.h"
#include "core/settings_table.h"
#include "media/skipped_names.h"

#include <QDirIterator>
#include <QFileInfo>

namespace MediaScan {

bool HoldsFiles(const QString& folder)
{
    if (!folder.endsWith(u'/') || !QFileInfo(folder).isDir())
        return false;
    // The same files the list shows: a folder that holds only hidden files
    // (or sockets and dangling links) would list nothing, like an empty one.
    QDirIterator it(folder, QDir::Files);
    return it.hasNext();
}

QStringList ListFiles(const QString& folder, bool (*accepts)(const QString&))
{
    QStringList names = FolderFiles::VisibleFiles(folder);
    // Bytes that are not UTF-8 arrive as U+FFFD, and the name no longer
    // leads back to the file.
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    names.removeIf([&](const QString& name) {
        if (!accepts(name))
            return true;
        if (HasControlCharacter(name)) {
            SkippedNames::Report(base + name, QStringLiteral("its name holds a control character"));
            return true;
        }
        if (name.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(base + name)) {
            SkippedNames::Report(base + name,
                QStringLiteral("its name is not valid UTF-8, so it cannot be opened by its name; rename it"));
            return true;
        }
        return false;
    });
    return names;
}

QString LogonImageFolder(const SettingsTable& settings, const QString& appFolder)
{
    const QString value = settings.GetSettingValue(SettingNames::ImagePath);
    if (!value.isEmpty() && HoldsFiles(value))
        return value;
    return CachePaths::GetDefaultImageFolder(appFolder);
}

QMap<QString, QString> ScanImagePaths(const QString& folder)
{
    QMap<QString, QString> paths;
    for (const QString& name : ListFiles(folder, IsImageFile)) {
        // The ticked pictures are a list of names separated by commas, so
        // one with a comma of its own never comes round as the wallpaper.
        if (name.contains(u',')) {
            SkippedNames::Report(folder + name,
                QStringLiteral("its name holds a comma, which separates the ticked pictures, so it "
                               "never becomes the wallpaper; rename it"));
        }
        paths.insert(name, folder + name);
    }
    return paths;
}

} // namespace MediaScan
