// Messages of the file operations: adding files to the current folder and
// deleting the ticked ones.
#pragma once

#include <QString>

namespace FileTexts {
inline const QString AddTitle = QStringLiteral("Add File");
inline const QString DeleteTitle = QStringLiteral("Delete File");

// "a.jpg exists in /walls/"
inline QString ExistsIn(const QString& name, const QString& folder)
{
    return name + QStringLiteral(" exists in ") + folder;
}
inline QString DeleteOne(const QString& name)
{
    return QStringLiteral("Do you want to delete this file \n") + name + u'?';
}
inline const QString DeleteSeveral = QStringLiteral("Do you want to delete selected files?");

inline QString NotCopied(const QStringList& names, const QString& folder)
{
    if (names.size() == 1)
        return names.first() + QStringLiteral(" could not be copied into ") + folder + u'.';
    return QString::number(names.size()) + QStringLiteral(" files could not be copied into ") + folder + u'.';
}
inline QString NotDeleted(const QStringList& names, const QString& folder)
{
    if (names.size() == 1)
        return names.first() + QStringLiteral(" could not be deleted from ") + folder + u'.';
    return QString::number(names.size()) + QStringLiteral(" files could not be deleted from ") + folder
        + u'.';
}
} // namespace FileTexts
