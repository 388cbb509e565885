// Reading numbers out of cell texts the way the grid's users expect: "." is
// the decimal point whatever the locale, and blanks around a number are fine.
#pragma once

#include <QString>

namespace GridNumbers {

// True when the trimmed text is a whole number in decimal form (sign,
// digits, one ".", an exponent); value receives it.
bool IsNumeric(const QString& text, double* value = nullptr);
// The number read from the start of the text, 0 when there is none
// ("12abc" gives 12, "1e3x" gives 1000, "abc" gives 0).
double LeadingNumber(const QString& text);
// Decimal text of a number with a leading blank when it is not negative,
// a minus sign otherwise, and only the decimals the value needs.
QString SignedText(double value);

} // namespace GridNumbers
