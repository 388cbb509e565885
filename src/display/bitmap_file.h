// Plain 24-bit BMP files: writing one fast, and telling a complete one from a
// truncated one by its header alone.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace BitmapFile {

// The picture a cached bitmap was made from, as it was then: a picture that
// has changed since (edited, or still being copied when first seen) has
// another size or time.
struct SourceStamp {
    qint64 size = 0;
    qint64 modifiedMs = 0;
    bool operator==(const SourceStamp&) const = default;
};

// Writes the image as an uncompressed 24-bit, bottom-up BMP, atomically, a band of rows at a time, so a large
// picture never has a second copy in memory. With durable false the file may
// be cut short by a crash, which LooksComplete tells. The file is readable
// by this user only.
// With a stamp, it is kept between the headers and the pixels, where
// programs that read bitmaps skip it.
bool Save(const QImage& image, const QString& path, bool durable,
    const std::optional<SourceStamp>& stamp = std::nullopt);

// The stamp a bitmap was saved with; nothing for any other file.
std::optional<SourceStamp> ReadStamp(const QString& path);

// True when the file starts with a bitmap header whose pixel data fits in
// the file; reads only the header. Compressed bitmaps are checked by their
// declared file size.
bool LooksComplete(const QString& path);

} // namespace BitmapFile
