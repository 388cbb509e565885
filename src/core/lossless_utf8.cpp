/*
 * Decode walks the bytes, taking each valid UTF-8 sequence as its code point and turning every
 * other byte into one escape character, EscapeBase plus the byte. Encode reverses this, writing
 * each escape back as its single byte and everything else as UTF-8. A byte below 0x80 is always a
 * valid sequence, so escapes only ever cover U+DC80..U+DCFF.
 */
#include "core/lossless_utf8.h"

namespace LosslessUtf8 {

namespace {
// Added to a stray byte 0x80..0xFF, this gives a lone low surrogate in U+DC80..U+DCFF; byte 0xE9,
// for example, becomes U+DCE9.
constexpr char16_t EscapeBase = 0xDC00;

// Length of the valid UTF-8 sequence at data[i], or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF included).
int SequenceLength(const uchar* data, qsizetype i, qsizetype size, char32_t& code)
{
    const uchar b = data[i];
    int length = 0;
    char32_t min = 0;
    if (b < 0x80) {
        code = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        length = 2;
        code = b & 0x1F;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3;
        code = b & 0x0F;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4;
        code = b & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the data is invalid, and Decode then escapes its bytes one
    // at a time.
    if (i + length > size)
        return 0;
    for (int k = 1; k < length; ++k) {
        const uchar c = data[i + k];
        if ((c & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (c & 0x3F);
    }
    // Example: C0 80 builds code 0, which is below min 0x80 (an overlong form), so C0 is escaped
    // to U+DCC0 and 80 to U+DC80.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

QString Decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        char32_t code = 0;
        const int length = SequenceLength(data, i, size, code);
        if (length == 0) {
            text += QChar(static_cast<char16_t>(EscapeBase + data[i]));
            ++i;
            continue;
        }
        // Values past U+FFFF need a surrogate pair in a QString.
        if (code >= 0x10000) {
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
        } else {
            text += QChar(static_cast<char16_t>(code));
        }
        i += length;
    }
    return text;
}

QByteArray Encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        char32_t code = c;
        // A genuine pair is joined first, so a high surrogate followed by a low one is never read
        // as an escape.
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1).unicode());
            ++i;
        } else if (c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF) {
            bytes += static_cast<char>(c - EscapeBase);
            continue;
        } else if (QChar::isSurrogate(c)) {
            code = 0xFFFD; // a lone surrogate that no byte stands for
        }
        // Standard UTF-8 takes one to four bytes by range; for example, U+00E9 gives C3 A9.
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (code >> 18));
            bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

} // namespace LosslessUtf8
