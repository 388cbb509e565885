#include "tooltip/wrap_text.h"

QString WrapText(const QString& message, int maxLength)
{
    if (maxLength <= 0)
        return message;

    QString text = message;
    qsizetype windowStart = 0;
    while (windowStart < text.size()) {
        const qsizetype windowLength = qMin<qsizetype>(maxLength, text.size() - windowStart);
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '), windowStart + windowLength - 1);
        if (space < windowStart)
            break;
        text.replace(space, 1, QStringLiteral("\r\n"));
        // The next window begins at the LF, so it counts towards that line's
        // width; the space found is always past the LF, so this moves forward.
        windowStart = space + 1;
    }
    return text;
}
