// Display formats of grid columns and the number and date steps of the spin
// buttons. A format is a small expression: digit placeholders "0" and "#",
// "." and "," (thousands), "%", literal text in quotes or after "\", up to
// four sections split by ";" (positive; negative; zero; empty), date and time
// parts (d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss,
// AM/PM) and the named formats ("General Number", "Fixed", "Standard",
// "Percent", "Short Date", "Long Date", "Short Time", "Long Time", "Yes/No"...).
#pragma once

#include <QDateTime>
#include <QString>

namespace ColumnFormat {

// The text as the column shows it: formatted when the format's trimmed text
// is not empty and the text fits the format (a number for a number format, a
// date for a date format); otherwise unchanged.
QString Apply(const QString& text, const QString& format);

// Formats a number with a number format; halfway values round to even.
QString FormatNumber(double value, const QString& format);

// Reads a date (and time) from a cell text: ISO forms, the user's locale
// forms, M/d/yyyy and d.M.yyyy. False when it is not a date.
bool ParseDate(const QString& text, QDateTime* value);
// The form dates are written back in: yyyy-MM-dd, with the time when it is not midnight.
QString DateText(const QDateTime& value);

// A text without "." gives 0 when empty and the text rounded to a whole
// number otherwise; a text with "." is formatted with "0.00".
QString NormaliseNumber(const QString& text);

// One press of a spin button: numbers move by delta (written with a leading
// blank when not negative), dates by delta days, anything else stays.
// Returns the new text.
QString Spin(const QString& text, int delta);

} // namespace ColumnFormat
