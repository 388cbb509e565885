// UTF-8 text that keeps bytes which are not UTF-8: each such byte becomes
// the lone surrogate U+DC80..U+DCFF on reading and the same byte on writing,
// so a file of junk or of an old 8-bit code page comes back byte for byte.
#pragma once

#include <QByteArray>
#include <QString>

namespace LosslessUtf8 {
QString Decode(const QByteArray& bytes);
QByteArray Encode(const QString& text);
} // namespace LosslessUtf8
