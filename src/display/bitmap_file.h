// Plain 24-bit BMP files: writing one fast, and telling a complete one from a
// truncated one by its header alone.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace BitmapFile {

// Writes the image as an uncompressed 24-bit, bottom-up BMP, atomically, a band of rows at a time, so a large
// picture never has a second copy in memory. With durable false the file may
// be cut short by a crash, which LooksComplete tells. The file is readable
// by this user only.
bool Save(const QImage& image, const QString& path, bool durable);

// True when the file starts with a bitmap header whose pixel data fits in
// the file; reads only the header. Compressed bitmaps are checked by their
// declared file size.
bool LooksComplete(const QString& path);

} // namespace BitmapFile
