#include "core/cache_paths.h"

#include "core/media_files.h"
#include "core/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <optional>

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
    // Images/ is the user's own folder; only the levels below it are the cache's.
    const QString images = GetDefaultImageFolder(appFolder);
    MakePath(images);
    PrivateFiles::MakeFolder(images + CacheFolderName(folder));
}

namespace {

// The base names of the pictures in folder that the cache converts.
QSet<QString> ConvertedNames(const QString& folder)
{
    QSet<QString> names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (IsImageFile(name) && !IsBitmapFile(name))
            names.insert(name.left(name.lastIndexOf(u'.')));
    return names;
}

// The picture's base name in a cached bitmap's name: "beach" of
// "beach.BMP" (an older version's) and of "beach.Fill-1920x1080.BMP".
QString PictureBaseName(const QString& bitmapName)
{
    static const QRegularExpression styled(
        QStringLiteral("\\.(Center|Tile|Stretch|Fill|Fit|Span|Full)(-[0-9]+x[0-9]+)?\\.BMP$"));
    QString base = bitmapName;
    const QRegularExpressionMatch match = styled.match(base);
    return match.hasMatch() ? base.left(match.capturedStart()) : base.chopped(4);
}

// cacheFolder is Images/ followed by pictureFolder's path; the cache made
// every level of it.
void TightenMirror(const QString& cacheFolder, const QString& pictureFolder, bool topLevel)
{
    const QDir dir(cacheFolder);
    const QDir::Filters entries = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    if (!topLevel) {
        std::optional<QSet<QString>> pictures;
        for (const QFileInfo& file : dir.entryInfoList(entries | QDir::Files)) {
            if (!file.fileName().endsWith(QLatin1String(".BMP"))
                || !PrivateFiles::OpenToOthers(file.absoluteFilePath()))
                continue;
            if (!pictures)
                pictures = ConvertedNames(pictureFolder);
            if (pictures->contains(PictureBaseName(file.fileName())))
                PrivateFiles::Tighten(file.absoluteFilePath());
        }
    }
    for (const QFileInfo& sub : dir.entryInfoList(entries | QDir::Dirs)) {
        if (sub.isSymLink())
            continue;
        const QString mirrored = pictureFolder + sub.fileName() + u'/';
        // A private folder was made so by the cache, or tightened with all
        // it holds at an earlier start: nothing below it needs a look, so a
        // start pays for this only once.
        if (!QFileInfo(mirrored).isDir() || !PrivateFiles::OpenToOthers(sub.absoluteFilePath()))
            continue;
        TightenMirror(sub.absoluteFilePath() + u'/', mirrored, false);
        // Only after what it holds, so that a private folder means a finished one.
        PrivateFiles::Tighten(sub.absoluteFilePath());
    }
}

} // namespace

void TightenCache(const QString& appFolder)
{
    const QString images = GetDefaultImageFolder(appFolder);
    if (QFileInfo(images).isDir() && !QFileInfo(images.chopped(1)).isSymLink())
        TightenMirror(images, QStringLiteral("/"), true);
}

} // namespace CachePaths
