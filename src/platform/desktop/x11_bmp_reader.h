// Reads part of an uncompressed 24- or 32-bit BMP straight from the mapped
// file. The root window needs at most a screen's worth of a large cached
// bitmap; decoding only that part is what keeps the log-on run quick and
// small. Every other kind of BMP is left to QImageReader.
#pragma once

#include <QFile>
#include <QImage>
#include <QRect>

class X11BmpReader {
public:
    // False when the file is missing, is not a BMP of the kinds read here,
    // or is shorter than its header says.
    bool Open(const QString& path);
    QSize Size() const { return { m_width, m_height }; }
    // The part of the picture inside region (clipped to it), as RGB32.
    QImage Read(const QRect& region) const;
    // The same part written straight into target (RGB32) with its top left
    // corner at `at`, clipped to target. False when nothing was written.
    bool ReadInto(QImage& target, const QRect& region, QPoint at) const;
    // The whole picture shrunk to target, each pixel the average of the
    // block it covers; null when target is larger than the picture either way.
    QImage ReadShrunk(QSize target) const;

private:
    const uchar* Row(int row) const;
    // Where picture row `row` is stored, counted in stored rows.
    qint64 StoredRow(int row) const { return m_topDown ? row : m_height - 1 - row; }

    QFile m_file;
    const uchar* m_pixels = nullptr; // first byte of the first stored row
    qint64 m_pixelOffset = 0; // and where it is in the file
    qint64 m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerPixel = 0;
    bool m_topDown = false;
};
