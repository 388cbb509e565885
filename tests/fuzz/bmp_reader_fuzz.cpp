// The X11 back end's own BMP reader on any file: no crash, no read outside
// the mapped file (the address sanitizer watches), parts of the asked size,
// and where Qt's decoder reads the same file, the same pixels.
#include "fuzz_support.h"
#include "platform/desktop/x11_bmp_reader.h"

#include <QImageReader>
#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = FuzzFiles::Path(QStringLiteral("picture.bmp"));
    FuzzFiles::Put(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    X11BmpReader reader;
    if (!reader.Open(path))
        return 0;
    const QSize picture = reader.Size();
    FuzzCheck(picture.width() >= 1 && picture.height() >= 1, "an opened picture has pixels");

    // A region past the corner is clipped to the picture.
    const QRect region(picture.width() / 2, picture.height() / 2, 64, 64);
    const QImage part = reader.Read(region);
    FuzzCheck(part.size() == (region & QRect(QPoint(0, 0), picture)).size(),
        "a read part is clipped to the picture");

    const QImage shrunk
        = reader.ReadShrunk(QSize(std::min(picture.width(), 7), std::min(picture.height(), 5)));
    FuzzCheck(!shrunk.isNull(), "a picture shrinks to any smaller size");

    QImageReader qt(path, "bmp");
    const QImage decoded = qt.read();
    if (decoded.size() == picture) {
        const QImage mine = reader.Read(QRect(QPoint(0, 0), picture));
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                FuzzCheck((decoded.pixel(x, y) & 0xffffff) == (mine.pixel(x, y) & 0xffffff),
                    "the pixels match Qt's decoder");
    }
    return 0;
}
