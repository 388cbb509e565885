#include "bitmap_file.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace BitmapFile {

namespace {
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

void Put16(char* p, quint16 v)
{
    qToLittleEndian(v, p);
}
void Put32(char* p, quint32 v)
{
    qToLittleEndian(v, p);
}
} // namespace

QByteArray Encode(const QImage& source)
{
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
        ? source
        : source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const qsizetype stride = (static_cast<qsizetype>(w) * 3 + 3) & ~qsizetype(3);
    const qsizetype dataSize = stride * h;
    QByteArray bytes(FileHeaderSize + InfoHeaderSize + dataSize, '\0');
    char* p = bytes.data();

    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, static_cast<quint32>(bytes.size()));
    Put32(p + 10, FileHeaderSize + InfoHeaderSize);
    Put32(p + 14, InfoHeaderSize);
    Put32(p + 18, static_cast<quint32>(w));
    Put32(p + 22, static_cast<quint32>(h));
    Put16(p + 26, 1);
    Put16(p + 28, 24);
    Put32(p + 34, static_cast<quint32>(dataSize));
    Put32(p + 38, 3780); // 96 dpi in pixels per metre
    Put32(p + 42, 3780);

    uchar* out = reinterpret_cast<uchar*>(p + FileHeaderSize + InfoHeaderSize);
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(h - 1 - y));
        uchar* row = out + stride * y;
        for (int x = 0; x < w; ++x) {
            const QRgb c = in[x];
            row[3 * x] = static_cast<uchar>(c);
            row[3 * x + 1] = static_cast<uchar>(c >> 8);
            row[3 * x + 2] = static_cast<uchar>(c >> 16);
        }
    }
    return bytes;
}

bool LooksComplete(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = file.size();
    const QByteArray head = file.read(FileHeaderSize + InfoHeaderSize);
    if (head.size() < FileHeaderSize + 12 || head[0] != 'B' || head[1] != 'M')
        return false;
    const char* p = head.constData();
    const quint32 offset = qFromLittleEndian<quint32>(p + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(p + 14);
    qint64 w = 0;
    qint64 h = 0;
    quint16 bits = 0;
    quint32 compression = 0;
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
    h = h < 0 ? -h : h;
    if (w <= 0 || h <= 0 || bits == 0 || bits > 32)
        return false;
    // Run-length and embedded formats carry no fixed size; their declared
    // file size is the best check there is.
    if (compression != 0 && compression != 3)
        return qFromLittleEndian<quint32>(p + 2) <= static_cast<quint64>(fileSize);
    const qint64 stride = ((w * bits + 31) / 32) * 4;
    return offset + stride * h <= fileSize;
}

} // namespace BitmapFile
