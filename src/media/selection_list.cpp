#include "media/selection_list.h"

namespace SelectionList {

bool IsSelected(const QString& list, const QString& name)
{
    return list.contains(name + u',');
}

QString Make(const QStringList& names)
{
    QString list;
    for (const QString& name : names)
        list += name + u',';
    return list;
}

QString PatternName(int number)
{
    return QStringLiteral("Pattern ") + QString::number(number);
}

} // namespace SelectionList
