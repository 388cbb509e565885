// The row orders behind the grid's Sort codes: 1/2 generic (numbers by value,
// before texts), 3/4 numeric, 5/6 text ignoring case, 7/8 text, 9 custom.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace GridSort {

// Reorders order (row numbers first, first + 1, ...) stably. keys[i] holds the
// key texts of row first + i; compare is asked for code 9 with the rows'
// original numbers and answers negative, 0 or positive.
void SortRows(std::vector<int>& order, int first, const std::vector<std::vector<QString>>& keys, int code,
    const std::function<int(int, int)>& compare);

} // namespace GridSort
