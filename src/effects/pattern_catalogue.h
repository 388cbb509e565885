// The catalogue of patterns the user chooses from, and how a chosen pattern's
// name leads back to its number.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace PatternCatalogue {

// The list offers patterns 1 to this; the engine's pattern 42 runs only when
// "Selected Patterns" is edited by hand to name it.
constexpr int ListedCount = 41;

// "Pattern " followed by the number.
QString PatternName(int number);

struct Row {
    QString name;
    bool selected = false;
};

// The rows of the list in Patterns mode, top to bottom: every listed pattern,
// or only the selected ones. A pattern is selected when the selection list
// holds its name followed by ",", so "Pattern 1" never matches "Pattern 11,".
std::vector<Row> Rows(const QString& selectedPatterns, bool onlySelected);

// The number that a selection-list item names: the text after its last space
// (the whole item when it has none), read as a 16-bit whole number the way
// the rest of the settings are ("12", " 12 ", "12.4"). Empty when it is not a
// number or does not fit.
std::optional<std::int16_t> NumberOfItem(const QString& item);

} // namespace PatternCatalogue
