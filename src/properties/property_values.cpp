/*
 * Splits a stored value at its commas: the text before the first comma is shown, and the parts
 * after it are offered as choices.
 */
#include "properties/property_values.h"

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
