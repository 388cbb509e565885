#include "platform/desktop/desktop_text_encoding.h"

#include <QFile>

namespace DesktopText {

QByteArray FileUri(const QByteArray& localPath)
{
    static const char Hex[] = "0123456789ABCDEF";
    QByteArray uri("file://");
    uri.reserve(uri.size() + localPath.size() * 3);
    for (const char c : localPath) {
        const auto b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')
            || b == '-' || b == '.' || b == '_' || b == '~' || b == '/';
        if (unreserved) {
            uri.append(c);
        } else {
            uri.append('%');
            uri.append(Hex[b >> 4]);
            uri.append(Hex[b & 15]);
        }
    }
    return uri;
}

QString FileUri(const QString& localPath)
{
    return QString::fromLatin1(FileUri(QFile::encodeName(localPath)));
}

namespace {

void AppendUnicodeEscape(QString& out, char16_t unit)
{
    out += QStringLiteral("\\u%1").arg(static_cast<unsigned>(unit), 4, 16, QLatin1Char('0'));
}

} // namespace

QString GVariantString(const QString& text)
{
    QString out(QLatin1Char('\''));
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // For example, "it's" is written 'it\'s'. Non-ASCII characters pass through unchanged.
        if (u == u'\\' || u == u'\'')
            out += QLatin1Char('\\') + ch;
        else if (u < 0x20 || u == 0x7f)
            AppendUnicodeEscape(out, u);
        else
            out += ch;
    }
    out += QLatin1Char('\'');
    return out;
}

std::optional<QString> ParseGVariantString(const QString& printed)
{
    QString text = printed.trimmed();
    if (text.startsWith(QLatin1String("@s ")))
        text = text.mid(3).trimmed();
    if (text.size() < 2)
        return std::nullopt;
    const QChar quote = text.front();
    if ((quote != u'\'' && quote != u'"') || text.back() != quote)
        return std::nullopt;
    QString out;
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        const QChar ch = text[i];
        if (ch == quote)
            return std::nullopt; // an unescaped quote inside: not one string
        if (ch != u'\\') {
            out += ch;
            continue;
        }
        // A backslash right before the closing quote escapes nothing, so the text is refused.
        if (++i >= text.size() - 1)
            return std::nullopt;
        const char16_t e = text[i].unicode();
        switch (e) {
        case u'a':
            out += QChar(7);
            break;
        case u'b':
            out += QChar(8);
            break;
        case u'f':
            out += QChar(12);
            break;
        case u'n':
            out += QChar(10);
            break;
        case u'r':
            out += QChar(13);
            break;
        case u't':
            out += QChar(9);
            break;
        case u'v':
            out += QChar(11);
            break;
        case u'u':
        case u'U': {
            const int digits = e == u'u' ? 4 : 8;
            if (i + digits >= text.size())
                return std::nullopt;
            bool ok = false;
            const uint code = text.mid(i + 1, digits).toUInt(&ok, 16);
            if (!ok || code > 0x10FFFF)
                return std::nullopt;
            const char32_t cp = code;
            out += QString::fromUcs4(&cp, 1);
            i += digits;
            break;
        }
        default:
            out += text[i]; // \\ \' \" and any other escaped character
        }
    }
    return out;
}

QString JavaScriptString(const QString& text)
{
    QString out(QLatin1Char('"'));
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'"' || u == u'\'')
            out += QLatin1Char('\\') + ch;
        else if (u < 0x20 || u >= 0x7f)
            AppendUnicodeEscape(out, u);
        else
            out += ch;
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace DesktopText
