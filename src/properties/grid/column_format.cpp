/*
 * Turns a cell's text into the text a column format shows, and reads and steps numbers and dates
 * typed into cells. In Apply, an empty format leaves the text alone and a named format such as
 * "currency" is expanded first. Yes/no names map numbers to words. A format with date letters and
 * no digit placeholders formats a parsed date. Any other format formats a number by its
 * ";"-separated sections: positive, negative, zero and empty text. Spin uses ParseDate, DateText
 * and NormaliseNumber to step a value.
 */
#include "properties/grid/column_format.h"

#include "properties/grid/grid_numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cfenv>
#include <cmath>

namespace ColumnFormat {
namespace {

// Splits at ";" outside quotes.
QStringList Sections(const QString& format)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        // An escaped character stays with its backslash, so "\;" does not split and the formatter
        // still sees the escape. The text after the last ";" is always appended, so the list is
        // never empty: "0;(0)" gives two sections, "" gives one empty one.
        if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            current += c;
            current += format[++i];
            continue;
        }
        if (c == QLatin1Char(';') && !quoted) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

QString NamedFormat(const QString& format)
{
    // Matched trimmed and case-insensitively; an empty result tells callers to use the format as
    // written.
    const QString name = format.trimmed().toLower();
    if (name == QLatin1String("general number"))
        return QStringLiteral("0.##############");
    if (name == QLatin1String("currency"))
        return QStringLiteral("#,##0.00;(#,##0.00)");
    if (name == QLatin1String("fixed"))
        return QStringLiteral("0.00");
    if (name == QLatin1String("standard"))
        return QStringLiteral("#,##0.00");
    if (name == QLatin1String("percent"))
        return QStringLiteral("0.00%");
    if (name == QLatin1String("general date"))
        return QStringLiteral("yyyy-mm-dd hh:nn:ss");
    if (name == QLatin1String("long date"))
        return QStringLiteral("dddd, mmmm d, yyyy");
    if (name == QLatin1String("medium date"))
        return QStringLiteral("dd-mmm-yy");
    if (name == QLatin1String("short date"))
        return QStringLiteral("yyyy-mm-dd");
    if (name == QLatin1String("long time"))
        return QStringLiteral("hh:nn:ss");
    if (name == QLatin1String("medium time"))
        return QStringLiteral("hh:nn AM/PM");
    if (name == QLatin1String("short time"))
        return QStringLiteral("hh:nn");
    return QString();
}

bool IsBooleanFormat(const QString& format, QString* yes, QString* no)
{
    // yes and no are written only when true is returned.
    const QString name = format.trimmed().toLower();
    if (name == QLatin1String("yes/no"))
        *yes = QStringLiteral("Yes"), *no = QStringLiteral("No");
    else if (name == QLatin1String("true/false"))
        *yes = QStringLiteral("True"), *no = QStringLiteral("False");
    else if (name == QLatin1String("on/off"))
        *yes = QStringLiteral("On"), *no = QStringLiteral("Off");
    else
        return false;
    return true;
}

// A format with digit placeholders is a number format; one with date or
// time letters and no placeholders is a date format.
bool IsDateFormat(const QString& format)
{
    bool quoted = false;
    bool dateLetters = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        // A backslash skips the escaped character, so "\d" is no date letter; a "0" or "#" outside
        // quotes makes the format numeric even after date letters.
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            return false;
        if (QStringLiteral("dmyhnsDMYHNS").contains(c))
            dateLetters = true;
    }
    return dateLetters;
}

double RoundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // The caller's rounding mode is put back afterwards; to-nearest makes nearbyint round exact
    // halves to the even neighbour.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // Through a decimal text first so that 2.675 rounds as written, not as stored.
    const double scaled = QString::number(value * scale, 'g', 15).toDouble();
    // 2.675 at two decimals scales to 267.49999999999997, reads back as 267.5 and rounds to 268,
    // giving 2.68; 0.125 scales to 12.5, which rounds to the even 12, giving 0.12.
    const double rounded = std::nearbyint(scaled) / scale;
    std::fesetround(saved);
    return rounded;
}

QString FormatNumberSection(double value, const QString& section)
{
    // Literal text and the shape of the number part.
    QString prefix;
    QString suffix;
    int intZeros = 0;
    int decZeros = 0;
    int decHashes = 0;
    bool seenDigits = false;
    bool seenPoint = false;
    bool thousands = false;
    bool percent = false;
    // Quoted text and escaped characters are literals; literals before the first placeholder or
    // point form the prefix, the rest the suffix. "," marks thousands only between a placeholder
    // and the point.
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString literal;
        if (c == QLatin1Char('"')) {
            const int end = section.indexOf(QLatin1Char('"'), i + 1);
            literal = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            // An unterminated quote takes the rest of the section as literal.
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            literal = section[++i];
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            seenDigits = true;
            if (seenPoint)
                ++(c == QLatin1Char('0') ? decZeros : decHashes);
            else if (c == QLatin1Char('0'))
                ++intZeros;
            continue;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            seenDigits = true;
            continue;
        } else if (c == QLatin1Char(',') && seenDigits && !seenPoint) {
            thousands = true;
            continue;
        } else {
            if (c == QLatin1Char('%'))
                percent = true;
            literal = c;
        }
        (seenDigits ? suffix : prefix) += literal;
    }
    // A "%" outside quotes scales by 100: 0.125 with "0.00%" gives "12.50%".
    if (percent)
        value *= 100.0;
    const int maxDecimals = decZeros + decHashes;
    // Only the magnitude is formatted; FormatNumber decides how a sign is shown.
    const double rounded = RoundHalfEven(std::fabs(value), maxDecimals);
    QString digits = QString::number(rounded, 'f', maxDecimals);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decPart = digits.section(QLatin1Char('.'), 1);
    // Trailing zeros are dropped down to the number of "0" places: with "0.##", 2.5 becomes
    // "2.50", then "2.5".
    while (decPart.size() > decZeros && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    // A lone "0" integer part disappears when no "0" stands before the point: 0.5 with "#.00"
    // gives ".50".
    if (intPart == QLatin1String("0") && intZeros == 0)
        intPart.clear();
    while (intPart.size() < intZeros)
        intPart.prepend(QLatin1Char('0'));
    if (thousands) {
        // Commas go in from the right every three digits: "1234567" gives "1,234,567".
        for (int pos = intPart.size() - 3; pos > 0; pos -= 3)
            intPart.insert(pos, QLatin1Char(','));
    }
    QString number = intPart;
    // A point in the format stays even when no fraction is left: 2 with "0.##" gives "2.".
    if (!decPart.isEmpty() || (seenPoint && decZeros > 0))
        number += QLatin1Char('.') + decPart;
    else if (seenPoint && maxDecimals > 0 && decPart.isEmpty())
        number += QLatin1Char('.');
    return prefix + number + suffix;
}

QString FormatDate(const QDateTime& value, const QString& format)
{
    const QLocale c = QLocale::c();
    QString out;
    const QString lower = format.toLower();
    bool hourSeen = false;
    // Each step reads a run of one letter, case ignored, and the run's length picks the form: "d"
    // gives 5, "dd" 05, "ddd" the short day name, "dddd" the long one. Names come from the C
    // locale, so they are English whatever the user's locale.
    for (int i = 0; i < format.size();) {
        const QChar ch = lower[i];
        int run = 1;
        while (i + run < format.size() && lower[i + run] == ch)
            ++run;
        // Quoted text and escaped characters are copied as they stand; an unterminated quote
        // copies the rest.
        if (format[i] == QLatin1Char('"')) {
            const int end = format.indexOf(QLatin1Char('"'), i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (format[i] == QLatin1Char('\\') && i + 1 < format.size()) {
            out += format[i + 1];
            i += 2;
            continue;
        }
        if (lower.mid(i, 5) == QLatin1String("am/pm")) {
            out += value.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
            continue;
        }
        const QDate d = value.date();
        const QTime t = value.time();
        const bool ampm = lower.contains(QLatin1String("am/pm"));
        switch (ch.unicode()) {
        case 'd':
            out += run == 1 ? QString::number(d.day())
                : run == 2  ? QString::number(d.day()).rightJustified(2, QLatin1Char('0'))
                : run == 3  ? c.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                            : c.dayName(d.dayOfWeek(), QLocale::LongFormat);
            break;
        case 'y':
            // One or two "y" give the two-digit year; more give all its digits.
            out += run <= 2 ? QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'))
                            : QString::number(d.year());
            break;
        case 'm':
            // "m" right after an hour is minutes.
            if (hourSeen && run <= 2) {
                out += run == 1 ? QString::number(t.minute())
                                : QString::number(t.minute()).rightJustified(2, QLatin1Char('0'));
            } else {
                out += run == 1 ? QString::number(d.month())
                    : run == 2  ? QString::number(d.month()).rightJustified(2, QLatin1Char('0'))
                    : run == 3  ? c.monthName(d.month(), QLocale::ShortFormat)
                                : c.monthName(d.month(), QLocale::LongFormat);
            }
            break;
        case 'h': {
            int hour = t.hour();
            // With "am/pm" anywhere in the format, hours run on a 12-hour clock: 0 shows as 12, 13
            // as 1.
            if (ampm)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += run == 1 ? QString::number(hour)
                            : QString::number(hour).rightJustified(2, QLatin1Char('0'));
            hourSeen = true;
            i += run;
            continue;
        }
        case 'n':
            out += run == 1 ? QString::number(t.minute())
                            : QString::number(t.minute()).rightJustified(2, QLatin1Char('0'));
            break;
        case 's':
            out += run == 1 ? QString::number(t.second())
                            : QString::number(t.second()).rightJustified(2, QLatin1Char('0'));
            break;
        default:
            out += format.mid(i, run);
            i += run;
            continue;
        }
        // The flag survives only into an "m" run. The hour and literal branches continue past this
        // line, so in "hh:mm" the ":" keeps it and "mm" reads as minutes, while "hh dd mm" reads a
        // month.
        hourSeen = hourSeen && ch == QLatin1Char('m');
        i += run;
    }
    return out;
}

} // namespace

QString FormatNumber(double value, const QString& format)
{
    const QString named = NamedFormat(format);
    const QStringList sections = Sections(named.isEmpty() ? format : named);
    // The negative section gets the magnitude without a sign, so currency shows -5 as "(5.00)".
    // The zero section serves only an exact 0.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return FormatNumberSection(value, sections[1]);
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return FormatNumberSection(value, sections[2]);
    QString out = FormatNumberSection(value, sections[0]);
    // A negative value shown with the positive section keeps its sign unless
    // it rounds to zero.
    if (value < 0 && out.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        out.prepend(QLatin1Char('-'));
    return out;
}

QString Apply(const QString& text, const QString& format)
{
    if (format.trimmed().isEmpty())
        return text;
    QString yes;
    QString no;
    double value = 0.0;
    const bool numeric = GridNumbers::IsNumeric(text, &value);
    // Boolean names are tested first: any nonzero number shows yes, zero shows no, and non-numeric
    // text stays as typed.
    if (IsBooleanFormat(format, &yes, &no))
        return numeric ? (value != 0 ? yes : no) : text;
    const QString named = NamedFormat(format);
    const QString effective = named.isEmpty() ? format : named;
    if (IsDateFormat(effective)) {
        QDateTime date;
        return ParseDate(text, &date) ? FormatDate(date, effective) : text;
    }
    // Empty or blank text uses a fourth section formatted from 0, so a quoted "none" there shows
    // none; without one the text comes back as given.
    if (text.trimmed().isEmpty()) {
        const QStringList sections = Sections(effective);
        return sections.size() > 3 ? FormatNumberSection(0, sections[3]) : text;
    }
    // FormatNumber gets the format as written and expands a named one itself.
    return numeric ? FormatNumber(value, format) : text;
}

bool ParseDate(const QString& text, QDateTime* value)
{
    const QString s = text.trimmed();
    // Numeric text is never a date, so a bare year or serial number stays a number.
    if (s.isEmpty() || GridNumbers::IsNumeric(s))
        return false;
    static const char* const dateTimeForms[] = { "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
        "yyyy-MM-dd HH:mm", "yyyy/M/d H:mm:ss", "M/d/yyyy H:mm:ss" };
    // Date-and-time forms come first, then date-only forms in the C locale, then the user's locale
    // short and long forms. The first valid reading wins, and a date alone gets midnight.
    for (const char* form : dateTimeForms) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(form));
        if (dt.isValid()) {
            *value = dt;
            return true;
        }
    }
    static const char* const dateForms[] = { "yyyy-MM-dd", "yyyy/M/d", "M/d/yyyy", "d.M.yyyy", "MMMM d, yyyy",
        "d MMMM yyyy", "MMM d, yyyy", "d-MMM-yyyy" };
    QDate date;
    for (const char* form : dateForms) {
        date = QLocale::c().toDate(s, QLatin1String(form));
        if (date.isValid())
            break;
    }
    if (!date.isValid())
        date = QLocale().toDate(s, QLocale::ShortFormat);
    if (!date.isValid())
        date = QLocale().toDate(s, QLocale::LongFormat);
    if (!date.isValid())
        return false;
    *value = QDateTime(date, QTime(0, 0));
    return true;
}

QString DateText(const QDateTime& value)
{
    // Midnight counts as no time, so a value read from a plain date comes back without a time
    // part.
    if (value.time() == QTime(0, 0))
        return value.date().toString(QStringLiteral("yyyy-MM-dd"));
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString NormaliseNumber(const QString& text)
{
    // Empty text counts as 0. Text without a point rounds to a whole number, and text with one
    // rounds to two decimals: "3.14159" gives "3.14".
    if (!text.contains(QLatin1Char('.')))
        return text.isEmpty() ? QStringLiteral("0") : Apply(text, QStringLiteral("0"));
    return Apply(text, QStringLiteral("0.00"));
}

QString Spin(const QString& text, int delta)
{
    const QString trimmed = text.trimmed();
    double value = 0.0;
    // Numbers are stepped after NormaliseNumber, so "2.567" plus 1 is read from "2.57" as 3.57.
    if (GridNumbers::IsNumeric(trimmed)) {
        GridNumbers::IsNumeric(NormaliseNumber(trimmed), &value);
        return GridNumbers::SignedText(value + delta);
    }
    QDateTime date;
    // Dates step by whole days, carrying across month and year ends; any other text comes back
    // trimmed.
    if (ParseDate(trimmed, &date))
        return DateText(date.addDays(delta));
    return trimmed;
}

} // namespace ColumnFormat
