/*
 * Sorts a list of row numbers by each row's key texts. Code 9 uses the caller's comparison; every
 * other code first turns each key into a PreparedKey and then compares rows key by key with
 * CompareKey. Odd codes sort ascending and even codes descending. The sort is stable, so rows with
 * equal keys keep their input order. A row is found in the prepared table at its number minus
 * first, so order may hold only rows first to first + keys.size() - 1.
 */
#include "properties/grid/grid_sort.h"

#include "properties/grid/grid_numbers.h"

#include <algorithm>

namespace GridSort {
namespace {

// One key cell prepared once, so that a sort of many rows does not parse
// the same text again for every comparison.
struct PreparedKey {
    bool numeric = false;
    double value = 0.0;
    QString text;
    QString folded;
};

int Sign(double d)
{
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// Returns negative, 0 or positive for a before, equal to or after b. Codes 3 and 4 compare values
// only, so a key that is not a number counts as its leading number.
int CompareKey(const PreparedKey& a, const PreparedKey& b, int code)
{
    switch (code) {
    case 1:
    case 2: {
        // Blank first, then numbers by value, then texts ignoring case.
        const bool blankA = a.text.trimmed().isEmpty();
        const bool blankB = b.text.trimmed().isEmpty();
        if (blankA || blankB)
            return blankA == blankB ? 0 : blankA ? -1 : 1;
        if (a.numeric && b.numeric)
            return Sign(a.value - b.value);
        if (a.numeric != b.numeric)
            return a.numeric ? -1 : 1;
        const int c = a.folded.compare(b.folded);
        return c != 0 ? c : a.text.compare(b.text);
    }
    case 3:
    case 4:
        return Sign(a.value - b.value);
    case 5:
    case 6:
        return a.folded.compare(b.folded);
    default:
        return a.text.compare(b.text);
    }
}

} // namespace

void SortRows(std::vector<int>& order, int first, const std::vector<std::vector<QString>>& keys, int code,
    const std::function<int(int, int)>& compare)
{
    if (code == 9) {
        if (!compare)
            return;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
        return;
    }
    std::vector<std::vector<PreparedKey>> prepared(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (const QString& text : keys[i]) {
            PreparedKey key;
            key.text = text;
            if (code <= 4) {
                double v = 0.0;
                key.numeric = GridNumbers::IsNumeric(text, &v);
                // Codes 1 and 2 leave a text key's value at 0, because CompareKey orders texts
                // there by their folded text and never by value.
                key.value = key.numeric ? v : (code >= 3 ? GridNumbers::LeadingNumber(text) : 0.0);
            }
            if (code <= 2 || code == 5 || code == 6)
                key.folded = text.toCaseFolded();
            prepared[i].push_back(std::move(key));
        }
    }
    // Example: code 4 is even, so the order is descending; code 9 has already returned above.
    const bool descending = code % 2 == 0;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& ka = prepared[static_cast<std::size_t>(a - first)];
        const auto& kb = prepared[static_cast<std::size_t>(b - first)];
        // Rows compare only over the keys they both have. When all of these are equal the result
        // is false, so stable_sort keeps the two rows in their input order.
        for (std::size_t k = 0; k < ka.size() && k < kb.size(); ++k) {
            const int c = CompareKey(ka[k], kb[k], code);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
}

} // namespace GridSort
