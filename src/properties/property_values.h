// How one settings value appears in the properties grid.
#pragma once

#include "core/trim_spaces.h"

#include <QString>
#include <QStringList>

// The value up to its first comma; the whole value when it holds none.
QString DisplayedValue(const QString& value);

// The items after the first one, in order: what a drop-down offers for the row.
QStringList ChoiceList(const QString& value);
