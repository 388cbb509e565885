/*
 * Copies text character by character, replacing each Cc control character with a backslash escape
 * and keeping every other character as it is.
 */
#include "core/printable_text.h"

namespace PrintableText {

QString Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control) {
            out += c;
            continue;
        }
        switch (c.unicode()) {
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case 0x1b:
            out += QStringLiteral("\\e");
            break;
        default:
            // Control characters all lie at or below U+009F, so two hex digits always suffice;
            // U+007F, for example, becomes \x7f.
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        }
    }
    return out;
}

} // namespace PrintableText
