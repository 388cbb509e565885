// The order the main list shows its rows in: case-insensitive alphabetical,
// names equal but for case in the order they came.
#pragma once

#include <QString>
#include <QStringList>

namespace ListOrder {

bool Less(const QString& a, const QString& b);

// Sorts names as the list would show them.
void Sort(QStringList& names);

} // namespace ListOrder
