#include "platform/desktop/x11_bmp_reader.h"

#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 FileHeaderSize = 14;
constexpr quint32 PlainRgb = 0; // BI_RGB
constexpr quint32 BitFields = 3; // BI_BITFIELDS
constexpr int MaxSide = 1 << 16;

quint32 U32(const uchar* p)
{
    return qFromLittleEndian<quint32>(p);
}
quint16 U16(const uchar* p)
{
    return qFromLittleEndian<quint16>(p);
}

// One stored row of BGR or BGRX pixels as RGB32.
void ToRgb32(const uchar* in, QRgb* out, int count, int bytesPerPixel)
{
    int x = 0;
    if (bytesPerPixel == 3) {
        // Four pixels are three little-endian words: whole words instead
        // of a byte at a time.
        for (; x + 4 <= count; x += 4, in += 12) {
            const quint32 a = U32(in), b = U32(in + 4), c = U32(in + 8);
            out[x] = 0xff000000u | a;
            out[x + 1] = 0xff000000u | (a >> 24) | (b << 8);
            out[x + 2] = 0xff000000u | (b >> 16) | (c << 16);
            out[x + 3] = 0xff000000u | (c >> 8);
        }
    } else {
        for (; x < count; ++x, in += 4)
            out[x] = 0xff000000u | U32(in);
    }
    for (; x < count; ++x, in += bytesPerPixel)
        out[x] = 0xff000000u | (quint32(in[2]) << 16) | (quint32(in[1]) << 8) | in[0];
}

// Reads exactly size bytes at offset; false otherwise.
bool ReadAt(int fd, uchar* to, size_t size, qint64 offset)
{
    while (size > 0) {
        const ssize_t got = pread(fd, to, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        to += got;
        size -= static_cast<size_t>(got);
        offset += got;
    }
    return true;
}

} // namespace

bool X11BmpReader::Open(const QString& path)
{
    m_open = false;
    m_changed = false;
    m_file.close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = m_file.size();
    if (fileSize < FileHeaderSize + 40)
        return false;
    // Everything Open looks at lies in the headers: at most the largest
    // header taken here and the three masks after a short one.
    const auto headSize = static_cast<size_t>(std::min<qint64>(fileSize, FileHeaderSize + 1024 + 12));
    std::vector<uchar> head(headSize);
    if (!ReadAt(m_file.handle(), head.data(), headSize, 0))
        return false;
    const uchar* data = head.data();
    if (data[0] != 'B' || data[1] != 'M')
        return false;

    const quint32 pixelOffset = U32(data + 10);
    const uchar* info = data + FileHeaderSize;
    const quint32 infoSize = U32(info);
    if (infoSize < 40 || infoSize > 1024 || FileHeaderSize + infoSize > fileSize)
        return false;
    const auto width = static_cast<qint32>(U32(info + 4));
    const auto height = static_cast<qint32>(U32(info + 8));
    const quint16 bitCount = U16(info + 14);
    const quint32 compression = U32(info + 16);
    if (U16(info + 12) != 1 || width <= 0 || width > MaxSide || height == 0 || height < -MaxSide
        || height > MaxSide)
        return false;
    const bool plain = (bitCount == 24 || bitCount == 32) && compression == PlainRgb;
    const bool fields = bitCount == 32 && compression == BitFields;
    if (!plain && !fields)
        return false;
    // The pixels start after the header and, for bit fields, the masks.
    qint64 headerEnd = FileHeaderSize + infoSize;
    if (fields) {
        // Only the usual layout with no alpha. The masks follow a 40-byte
        // header and are part of a V4 or V5 one, at the same place either
        // way. Between those sizes readers disagree on where the masks are
        // (an OS/2 header even means another compression by the same
        // number), so such files are left to Qt.
        if (infoSize != 40 && infoSize < 108)
            return false;
        const qint64 masks = FileHeaderSize + 40;
        headerEnd = std::max(headerEnd, masks + 12);
        if (masks + 12 > fileSize || U32(data + masks) != 0xff0000 || U32(data + masks + 4) != 0xff00
            || U32(data + masks + 8) != 0xff)
            return false;
        if (infoSize >= 56 && U32(info + 52) != 0)
            return false;
    }

    m_bytesPerPixel = bitCount / 8;
    m_stride = (static_cast<qint64>(width) * bitCount + 31) / 32 * 4;
    m_width = width;
    m_height = height < 0 ? -height : height;
    m_topDown = height < 0;
    if (pixelOffset < headerEnd || pixelOffset + m_stride * m_height > fileSize)
        return false;
    m_pixelOffset = pixelOffset;
    m_open = true;
    return true;
}

bool X11BmpReader::ReadStoredRows(qint64 first, int count, std::vector<uchar>& block) const
{
    const auto bytes = static_cast<size_t>(count * m_stride);
    block.resize(bytes);
    if (ReadAt(m_file.handle(), block.data(), bytes, m_pixelOffset + first * m_stride))
        return true;
    if (!m_changed) {
        std::fprintf(stderr, "Backdropcycle: %s changed while it was read; it is passed over.\n",
            qUtf8Printable(m_file.fileName()));
    }
    m_changed = true;
    return false;
}

QImage X11BmpReader::Read(const QRect& region) const
{
    const QRect part = region & QRect(0, 0, m_width, m_height);
    if (!m_open || part.isEmpty())
        return {};
    QImage image(part.size(), QImage::Format_RGB32);
    if (image.isNull() || !ReadInto(image, part, QPoint(0, 0)))
        return {};
    return image;
}

bool X11BmpReader::ReadInto(QImage& target, const QRect& region, QPoint at) const
{
    if (!m_open || target.format() != QImage::Format_RGB32)
        return false;
    // Picture pixel p goes to p + shift; only what lies inside both the
    // picture and the target is written.
    const QPoint shift = at - region.topLeft();
    const QRect part = region & QRect(0, 0, m_width, m_height) & target.rect().translated(-shift);
    if (part.isEmpty())
        return false;
    const QPoint to = part.topLeft() + shift;
    // The rows are copied out of the file a block at a time and converted
    // from there, while they are in the cache.
    constexpr qint64 BlockBytes = 192 * 1024;
    const int blockRows = static_cast<int>(std::max<qint64>(1, BlockBytes / m_stride));
    std::vector<uchar> block;
    for (int y = 0; y < part.height(); y += blockRows) {
        const int rows = std::min(blockRows, part.height() - y);
        // The stored rows of these picture rows follow each other in the
        // file, upwards or downwards.
        const qint64 first = std::min(StoredRow(part.top() + y), StoredRow(part.top() + y + rows - 1));
        if (!ReadStoredRows(first, rows, block))
            return false;
        for (int i = 0; i < rows; ++i) {
            const int row = part.top() + y + i;
            const uchar* stored = block.data() + (StoredRow(row) - first) * m_stride;
            auto* out = reinterpret_cast<QRgb*>(target.scanLine(to.y() + y + i)) + to.x();
            ToRgb32(stored + static_cast<qint64>(part.left()) * m_bytesPerPixel, out, part.width(),
                m_bytesPerPixel);
        }
    }
    return true;
}

QImage X11BmpReader::ReadShrunk(QSize target) const
{
    if (!m_open || target.isEmpty() || target.width() > m_width || target.height() > m_height)
        return {};
    QImage image(target, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const int outWidth = target.width();
    // Source column x falls into output column x * outWidth / width, and the
    // rows likewise, so every output pixel averages a block of at least one pixel.
    std::vector<int> column(static_cast<size_t>(m_width));
    std::vector<quint64> columnCount(static_cast<size_t>(outWidth), 0);
    for (int x = 0; x < m_width; ++x) {
        column[static_cast<size_t>(x)] = static_cast<int>(static_cast<qint64>(x) * outWidth / m_width);
        ++columnCount[static_cast<size_t>(column[static_cast<size_t>(x)])];
    }
    std::vector<quint64> sums(static_cast<size_t>(outWidth) * 3);
    std::vector<uchar> stored;
    int row = 0;
    for (int y = 0; y < target.height(); ++y) {
        const int first = row;
        const int end = static_cast<int>(static_cast<qint64>(y + 1) * m_height / target.height());
        std::fill(sums.begin(), sums.end(), 0);
        for (; row < end; ++row) {
            if (!ReadStoredRows(StoredRow(row), 1, stored))
                return {};
            const uchar* in = stored.data();
            for (int x = 0; x < m_width; ++x, in += m_bytesPerPixel) {
                quint64* sum = &sums[static_cast<size_t>(column[static_cast<size_t>(x)]) * 3];
                sum[0] += in[2];
                sum[1] += in[1];
                sum[2] += in[0];
            }
        }
        const auto rows = static_cast<quint64>(end - first);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < outWidth; ++x) {
            const quint64 n = columnCount[static_cast<size_t>(x)] * rows;
            const quint64* sum = &sums[static_cast<size_t>(x) * 3];
            out[x] = qRgb(static_cast<int>((sum[0] + n / 2) / n), static_cast<int>((sum[1] + n / 2) / n),
                static_cast<int>((sum[2] + n / 2) / n));
        }
    }
    return image;
}
