/*
 * Writes 24-bit bottom-up BMP files through AtomicFile, reads back an optional source stamp, and
 * checks whether any BMP is long enough for the pixels it declares. Save puts the stamp in the gap
 * between the 40-byte info header and the pixels and points the data offset past it, so BMP
 * readers skip it while ReadStamp finds it at a fixed place. ConvertToCachedBitmap reuses a cached
 * bitmap only when ReadStamp returns the source's stamp and LooksComplete agrees.
 */
#include "display/bitmap_file.h"

#include "core/atomic_file.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace BitmapFile {

namespace {
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
// The source stamp: a marker and two little-endian 64-bit numbers.
constexpr char StampMarker[8] = { 'B', 'd', 'c', 'S', 'r', 'c', '0', '1' };
// The 8-byte marker plus two 8-byte numbers.
constexpr int StampSize = 24;

void Put16(char* p, quint16 v)
{
    qToLittleEndian(v, p);
}
void Put32(char* p, quint32 v)
{
    qToLittleEndian(v, p);
}
} // namespace

namespace {
QImage AsRgb32(const QImage& source)
{
    const QImage::Format f = source.format();
    // WriteRow reads every pixel as a QRgb, so only these two formats are kept as they are; any
    // alpha is dropped because only the low 24 bits are written.
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32
        ? source
        : source.convertToFormat(QImage::Format_RGB32);
}

qsizetype StrideOf(int width)
{
    // Each row holds 3 bytes per pixel, rounded up to a multiple of 4; a width of 5 gives 15,
    // rounded up to 16.
    return (static_cast<qsizetype>(width) * 3 + 3) & ~qsizetype(3);
}

void WriteHeader(char* p, int w, int h, int gap)
{
    const qsizetype dataSize = StrideOf(w) * h;
    std::memset(p, 0, FileHeaderSize + InfoHeaderSize);
    p[0] = 'B';
    p[1] = 'M';
    // The data offset is 54 plus the gap, so the stamp lies outside both headers and outside the
    // pixel data.
    Put32(p + 2, static_cast<quint32>(FileHeaderSize + InfoHeaderSize + gap + dataSize));
    Put32(p + 10, static_cast<quint32>(FileHeaderSize + InfoHeaderSize + gap));
    Put32(p + 14, InfoHeaderSize);
    Put32(p + 18, static_cast<quint32>(w));
    // A positive height marks the file as bottom-up, which is why WriteRow stores the picture's
    // last row first.
    Put32(p + 22, static_cast<quint32>(h));
    Put16(p + 26, 1);
    // The compression field at offset 30 stays 0 from the memset, which means uncompressed.
    Put16(p + 28, 24);
    Put32(p + 34, static_cast<quint32>(dataSize));
    Put32(p + 38, 3780); // 96 dpi in pixels per metre
    Put32(p + 42, 3780);
}

// One stored row: the picture's row y of the bottom-up file, as B, G, R.
void WriteRow(const QImage& image, int fileRow, uchar* out)
{
    // File row 0 is the picture's bottom row: in a picture 3 rows high, file row 0 reads scanline
    // 2.
    const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(image.height() - 1 - fileRow));
    const int w = image.width();
    for (int x = 0; x < w; ++x) {
        const QRgb c = in[x];
        // A QRgb holds 0xAARRGGBB, so its low byte is blue, which matches the B, G, R order on
        // disk.
        out[3 * x] = static_cast<uchar>(c);
        out[3 * x + 1] = static_cast<uchar>(c >> 8);
        out[3 * x + 2] = static_cast<uchar>(c >> 16);
    }
    // Zeroes the padding bytes; a width of 5 pads 1 byte.
    std::memset(out + 3 * w, 0, static_cast<size_t>(StrideOf(w) - 3 * w));
}
} // namespace

bool Save(const QImage& source, const QString& path, bool durable, const std::optional<SourceStamp>& stamp)
{
    const QImage image = AsRgb32(source);
    const qsizetype stride = StrideOf(image.width());
    // Only the cache writes bitmaps, and it copies pictures that may be
    // private: the file is for this user only.
    AtomicFile::Writer writer(path, AtomicFile::Access::OwnerOnly);
    char header[FileHeaderSize + InfoHeaderSize + StampSize];
    const int gap = stamp ? StampSize : 0;
    WriteHeader(header, image.width(), image.height(), gap);
    if (stamp) {
        char* p = header + FileHeaderSize + InfoHeaderSize;
        std::memcpy(p, StampMarker, sizeof StampMarker);
        qToLittleEndian(stamp->size, p + 8);
        qToLittleEndian(stamp->modifiedMs, p + 16);
    }
    writer.Append(header, FileHeaderSize + InfoHeaderSize + gap);
    // Bands of about a megabyte keep the writes large and the buffer small.
    const int bandRows = static_cast<int>(std::max<qsizetype>(1, (1 << 20) / std::max<qsizetype>(stride, 1)));
    // The band is never taller than the picture; for a height of 0 the loop does not run.
    QByteArray band(stride * std::min(bandRows, std::max(image.height(), 1)), Qt::Uninitialized);
    for (int y = 0; y < image.height(); y += bandRows) {
        const int rows = std::min(bandRows, image.height() - y);
        for (int r = 0; r < rows; ++r)
            WriteRow(image, y + r, reinterpret_cast<uchar*>(band.data()) + stride * r);
        writer.Append(band.constData(), stride * rows);
    }
    return writer.Commit(durable);
}

std::optional<SourceStamp> ReadStamp(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(FileHeaderSize + InfoHeaderSize + StampSize);
    // All 78 bytes are needed, so a BMP without a stamp, or a file that is not a BMP, gives
    // nothing.
    if (head.size() < FileHeaderSize + InfoHeaderSize + StampSize || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    const char* p = head.constData();
    // The stamp is only looked for at byte 54, so the info header must be exactly 40 bytes and the
    // data offset must leave room for the stamp.
    if (qFromLittleEndian<quint32>(p + 10) < FileHeaderSize + InfoHeaderSize + StampSize
        || qFromLittleEndian<quint32>(p + 14) != InfoHeaderSize)
        return std::nullopt;
    p += FileHeaderSize + InfoHeaderSize;
    if (std::memcmp(p, StampMarker, sizeof StampMarker) != 0)
        return std::nullopt;
    return SourceStamp { qFromLittleEndian<qint64>(p + 8), qFromLittleEndian<qint64>(p + 16) };
}

bool LooksComplete(const QString& path)
{
    // A link found where a cached bitmap should be is not ours: the cache
    // makes the bitmap again, which replaces the link.
    QFile file;
    // O_NONBLOCK keeps the open from hanging on a FIFO found at the path; O_NOFOLLOW makes the
    // open fail on a link.
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Once QFile takes the descriptor it closes it itself; if QFile fails to take it, the
    // descriptor is closed here by hand.
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    const qint64 fileSize = file.size();
    const QByteArray head = file.read(FileHeaderSize + InfoHeaderSize);
    // 26 bytes are enough for the smallest, OS/2, header.
    if (head.size() < FileHeaderSize + 12 || head[0] != 'B' || head[1] != 'M')
        return false;
    const char* p = head.constData();
    const quint32 offset = qFromLittleEndian<quint32>(p + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(p + 14);
    qint64 w = 0;
    qint64 h = 0;
    quint16 bits = 0;
    quint32 compression = 0;
    // Its fields are 16 bits wide: width at 18, height at 20, planes at 22, bits at 24.
    if (infoSize == 12) { // the old OS/2 header
        w = qFromLittleEndian<quint16>(p + 18);
        h = qFromLittleEndian<quint16>(p + 20);
        bits = qFromLittleEndian<quint16>(p + 24);
    } else if (infoSize >= InfoHeaderSize && head.size() >= FileHeaderSize + InfoHeaderSize) {
        w = qFromLittleEndian<qint32>(p + 18);
        h = qFromLittleEndian<qint32>(p + 22);
        bits = qFromLittleEndian<quint16>(p + 28);
        compression = qFromLittleEndian<quint32>(p + 30);
    } else {
        return false;
    }
    // A negative height marks a top-down file; only its size counts here.
    h = h < 0 ? -h : h;
    if (w <= 0 || h <= 0 || bits == 0 || bits > 32)
        return false;
    // Run-length and embedded formats carry no fixed size; their declared
    // file size is the best check there is.
    if (compression != 0 && compression != 3)
        return qFromLittleEndian<quint32>(p + 2) <= static_cast<quint64>(fileSize);
    // With w = 5 and 24 bits: (120 + 31) / 32 = 4 words, which is 16 bytes, the same as StrideOf
    // gives.
    const qint64 stride = ((w * bits + 31) / 32) * 4;
    // The sum is computed in 64 bits, so a large height cannot wrap around; the file must reach
    // the end of the last row.
    return offset + stride * h <= fileSize;
}

} // namespace BitmapFile
