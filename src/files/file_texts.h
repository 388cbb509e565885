// Messages of the file operations: adding files to the current folder and
// deleting the ticked ones.
#pragma once

#include <QString>
#include <QStringList>

namespace FileTexts {
inline const QString AddTitle = QStringLiteral("Add File");
inline const QString DeleteTitle = QStringLiteral("Delete File");

// The first few names, one a line, and how many more there are.
inline QString NameSample(const QStringList& names)
{
    constexpr int Shown = 5;
    QString text = names.mid(0, Shown).join(u'\n');
    if (names.size() > Shown)
        text += QStringLiteral("\nand %1 more").arg(names.size() - Shown);
    return text;
}

// A name as a message can show it: a line break or another control
// character becomes a visible mark.
inline QString Visible(const QString& name)
{
    QString shown = name;
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QChar(0xFFFD);
    }
    return shown;
}

// "a.jpg exists in /walls/"
inline QString ExistsIn(const QString& name, const QString& folder)
{
    return name + QStringLiteral(" exists in ") + folder;
}
// Every clash of one Add or one drop, in one message.
inline QString ExistIn(const QStringList& names, const QString& folder)
{
    if (names.size() == 1)
        return ExistsIn(names.first(), folder);
    return QStringLiteral("%1 files exist in %2 and were not copied:\n").arg(names.size()).arg(folder)
        + NameSample(names);
}
inline QString Refused(const QStringList& names)
{
    QStringList shown;
    for (const QString& name : names)
        shown << Visible(name);
    const QString why = QStringLiteral(
        "a line break or another control character, which the list cannot keep in a selection. "
        "Rename the file and add it again.");
    if (names.size() == 1)
        return shown.first() + QStringLiteral(" was not copied: its name holds ") + why;
    return QStringLiteral("%1 files were not copied: their names hold ").arg(names.size()) + why + u'\n'
        + NameSample(shown);
}
inline QString DeleteOne(const QString& name)
{
    return QStringLiteral("Do you want to delete this file \n") + name + u'?';
}
// How many, and the first few by name.
inline QString DeleteSeveral(const QStringList& names)
{
    return QStringLiteral("Do you want to delete these %1 selected files?\n\n").arg(names.size())
        + NameSample(names);
}
inline QString CopyingInto(const QString& folder)
{
    return QStringLiteral("Copying files into ") + folder;
}

inline QString NotCopied(const QStringList& names, const QString& folder)
{
    if (names.size() == 1)
        return names.first() + QStringLiteral(" could not be copied into ") + folder + u'.';
    return QString::number(names.size()) + QStringLiteral(" files could not be copied into ") + folder
        + QStringLiteral(":\n") + NameSample(names);
}
inline QString NotDeleted(const QStringList& names, const QString& folder)
{
    if (names.size() == 1)
        return names.first() + QStringLiteral(" could not be deleted from ") + folder + u'.';
    return QString::number(names.size()) + QStringLiteral(" files could not be deleted from ") + folder
        + QStringLiteral(":\n") + NameSample(names);
}
} // namespace FileTexts
