/*
 * Less uses Qt's case-insensitive compare; stable_sort keeps equal names in input order.
 */
#include "media/list_order.h"

#include <algorithm>

namespace ListOrder {

bool Less(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

void Sort(QStringList& names)
{
    std::stable_sort(names.begin(), names.end(), Less);
}

} // namespace ListOrder
