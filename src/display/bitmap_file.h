// Plain 24-bit BMP files: writing one fast, and telling a complete one from a
// truncated one by its header alone.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace BitmapFile {

// The image as an uncompressed 24-bit, bottom-up BMP.
QByteArray Encode(const QImage& image);

// True when the file starts with a bitmap header whose pixel data fits in
// the file; reads only the header. Compressed bitmaps are checked by their
// declared file size.
bool LooksComplete(const QString& path);

} // namespace BitmapFile
