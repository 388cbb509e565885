/*
 * Checks a named path step by step, with cheap string tests before any file-system access. It
 * returns at the first refusal, with a message quoting the path as given; only a path that passes
 * every step comes back, in canonical form.
 */
#include "rotation/picture_file_check.h"

#include "core/media_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <sys/stat.h>

PictureFileCheck CheckPictureFile(const QString& path)
{
    if (path.isEmpty())
        return { {}, QStringLiteral("no picture file was named") };
    if (HasControlCharacter(path))
        return { {}, QStringLiteral("the path holds a control character") };
    if (!QDir::isAbsolutePath(path))
        return { {}, QStringLiteral("'%1' is not a full path").arg(path) };
    // canonicalFilePath follows every link and is empty for a missing file or a dangling link, so
    // both are reported as missing.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty())
        return { {}, QStringLiteral("'%1' does not exist").arg(path) };
    // lstat on the resolved path: what is opened below is this very file,
    // never a pipe or a device that would block or feed endless bytes.
    struct stat status { };
    if (::lstat(QFile::encodeName(resolved).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return { {}, QStringLiteral("'%1' is not a regular file").arg(path) };
    if (!IsImageFile(resolved))
        return { {}, QStringLiteral("'%1' is not a picture file (BMP, GIF or JPG)").arg(path) };
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        return { {}, QStringLiteral("'%1' cannot be read: %2").arg(path, file.errorString()) };
    QImageReader reader(&file);
    // canRead looks at the opened file's content, so a file whose bytes the reader does not
    // recognise is refused.
    if (!reader.canRead())
        return { {}, QStringLiteral("'%1' is not a picture the program can read").arg(path) };
    return { resolved, {} };
}
