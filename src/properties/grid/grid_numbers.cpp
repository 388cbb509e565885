/*
 * Converts between cell texts and numbers with "." as the decimal point, using QString's C-locale
 * conversions. IsNumeric accepts a whole trimmed text, LeadingNumber reads only a numeric prefix,
 * and SignedText prints a value back with a sign column.
 */
#include "properties/grid/grid_numbers.h"

#include <cmath>

namespace GridNumbers {

bool IsNumeric(const QString& text, double* value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    // The conversion must consume the whole trimmed text. On failure, *value is left untouched.
    const double v = trimmed.toDouble(&ok);
    // Infinity and NaN spelled out are not numbers in a cell.
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

double LeadingNumber(const QString& text)
{
    const QString s = text.trimmed();
    // The sign, digits and fraction are scanned by hand, and only that prefix is converted. For
    // example, "  -3.5kg" gives -3.5, ".5" gives 0.5, and "-." gives 0.
    int end = 0;
    if (end < s.size() && (s[end] == QLatin1Char('+') || s[end] == QLatin1Char('-')))
        ++end;
    bool digits = false;
    while (end < s.size() && s[end].isDigit()) {
        ++end;
        digits = true;
    }
    if (end < s.size() && s[end] == QLatin1Char('.')) {
        ++end;
        while (end < s.size() && s[end].isDigit()) {
            ++end;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent counts only when digits follow it ("2e3" is 2000, "2e" is 2).
    if (end < s.size() && (s[end] == QLatin1Char('e') || s[end] == QLatin1Char('E'))) {
        int exp = end + 1;
        if (exp < s.size() && (s[exp] == QLatin1Char('+') || s[exp] == QLatin1Char('-')))
            ++exp;
        if (exp < s.size() && s[exp].isDigit()) {
            while (exp < s.size() && s[exp].isDigit())
                ++exp;
            end = exp;
        }
    }
    bool ok = false;
    const double v = s.left(end).toDouble(&ok);
    return ok ? v : 0.0;
}

QString SignedText(double value)
{
    // 'g' with 15 significant digits switches to an exponent for very small or large values. For
    // example, 1e-5 gives "1e-05", then fixed gives "0.0000100000", and the trimming leaves
    // "0.00001".
    QString digits = QString::number(value, 'g', 15);
    if (digits.contains(QLatin1Char('e'))) {
        // Plain decimals read better in a cell than an exponent.
        digits = QString::number(value, 'f', 10);
        while (digits.contains(QLatin1Char('.')) && digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        if (digits.endsWith(QLatin1Char('.')))
            digits.chop(1);
    }
    // Negative zero is printed as "0" and so gets the leading blank.
    if (digits == QLatin1String("-0"))
        digits = QStringLiteral("0");
    return value >= 0 || digits == QLatin1String("0") ? QLatin1Char(' ') + digits : digits;
}

} // namespace GridNumbers
