// How one settings value appears in the properties grid.
#pragma once

#include <QString>
#include <QStringList>

// The value up to its first comma; the whole value when it holds none.
QString DisplayedValue(const QString& value);

// The items after the first one, in order: what a drop-down offers for the row.
QStringList ChoiceList(const QString& value);

// Leading and trailing spaces removed, as the settings table trims names and
// values: tabs and other white space stay.
QString TrimSpaces(const QString& text);
