#include "core/cache_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace CachePaths {

QString GetDefaultImageFolder(const QString& appFolder)
{
    QString folder = appFolder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("Images/");
}

QString CacheFolderName(const QString& folder)
{
    QString text = folder;
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (drive.match(text).hasMatch()) {
        text.remove(1, 1);
        text.replace(u'\\', u'/');
    }
    QStringList kept;
    for (const QString& segment : text.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(segment);
    }
    return kept.isEmpty() ? QString() : kept.join(u'/') + u'/';
}

void MakePath(const QString& folder)
{
    const QString trimmed = folder.trimmed();
    if (trimmed.isEmpty() || QFileInfo(trimmed).isDir())
        return;
    QDir().mkdir(trimmed);
}

void MakeImagePath(const QString& appFolder, const QString& folder)
{
    QString target = GetDefaultImageFolder(appFolder);
    MakePath(target);
    const QString name = CacheFolderName(folder);
    for (const QString& segment : name.split(u'/', Qt::SkipEmptyParts)) {
        target += segment + u'/';
        MakePath(target);
    }
}

} // namespace CachePaths
