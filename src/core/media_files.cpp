/*
 * Classifies file names by a case-blind comparison of their last four characters, and flags names
 * that hold control characters.
 */
#include "core/media_files.h"

#include <QStringList>

namespace {
bool EndsInOneOf(const QString& name, std::initializer_list<const char*> endings)
{
    // A name shorter than four characters comes back whole, so it can match no ending.
    const QString last = name.right(4).toUpper();
    for (const char* ending : endings)
        if (last == QLatin1String(ending))
            return true;
    return false;
}
} // namespace

bool IsImageFile(const QString& name)
{
    return EndsInOneOf(name, { ".JPG", ".GIF", ".BMP" });
}

bool IsMusicFile(const QString& name)
{
    return EndsInOneOf(name, { ".MP3", ".WAV", ".WMA" });
}

bool IsBitmapFile(const QString& name)
{
    return EndsInOneOf(name, { ".BMP" });
}

bool HasControlCharacter(const QString& name)
{
    for (const QChar c : name) {
        // Other_Control is the Unicode Cc category.
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}
