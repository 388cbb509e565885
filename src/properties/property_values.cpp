#include "property_values.h"

QString DisplayedValue(const QString& value)
{
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    return comma < 0 ? value : value.left(comma);
}

QStringList ChoiceList(const QString& value)
{
    QStringList items = value.split(QLatin1Char(','));
    items.removeFirst();
    return items;
}

QString TrimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}
