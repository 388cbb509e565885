/*
 * Builds the pattern list shown to the user from the selection text, and turns a chosen item back
 * into its number. Rows and PatternName share one name format, so a row's name is exactly what the
 * selection text is searched for.
 */
#include "effects/pattern_catalogue.h"

#include <cmath>
#include <limits>

namespace PatternCatalogue {

QString PatternName(int number)
{
    return QStringLiteral("Pattern ") + QString::number(number);
}

std::vector<Row> Rows(const QString& selectedPatterns, bool onlySelected)
{
    std::vector<Row> rows;
    rows.reserve(ListedCount);
    for (int n = 1; n <= ListedCount; ++n) {
        const QString name = PatternName(n);
        const bool selected = selectedPatterns.contains(name + QLatin1Char(','));
        if (onlySelected && !selected)
            continue;
        rows.push_back({ name, selected });
    }
    return rows;
}

std::optional<std::int16_t> NumberOfItem(const QString& item)
{
    const QString text = item.mid(item.lastIndexOf(QLatin1Char(' ')) + 1).trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    // NaN would pass both range comparisons below, since each is false for it.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Halves go to the even neighbour, as every conversion to a whole number does here.
    const double rounded = std::nearbyint(value);
    // Checked while still a double: casting an out-of-range value to int16 is undefined.
    if (rounded < std::numeric_limits<std::int16_t>::min()
        || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

} // namespace PatternCatalogue
