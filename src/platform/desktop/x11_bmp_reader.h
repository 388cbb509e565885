// Reads part of an uncompressed 24- or 32-bit BMP straight from the file. The
// root window needs at most a screen's worth of a large cached bitmap;
// decoding only that part is what keeps the log-on run quick and small.
// Every other kind of BMP is left to QImageReader. The file is read with
// plain reads, never mapped: another program may cut it short at any moment,
// and a read then comes back short (the picture is passed over) where a
// mapping would kill the process.
#pragma once

#include <QFile>
#include <QImage>
#include <QRect>
#include <vector>

class X11BmpReader {
public:
    // False when the file is missing, is not a BMP of the kinds read here,
    // or is shorter than its header says.
    bool Open(const QString& path);
    QSize Size() const { return { m_width, m_height }; }
    // The part of the picture inside region (clipped to it), as RGB32; null
    // when the file no longer holds it.
    QImage Read(const QRect& region) const;
    // The same part written straight into target (RGB32) with its top left
    // corner at `at`, clipped to target. False when nothing was written, or
    // when the file no longer held all of it (part of target is written then).
    bool ReadInto(QImage& target, const QRect& region, QPoint at) const;
    // The whole picture shrunk to target, each pixel the average of the
    // block it covers; null when target is larger than the picture either
    // way, or when the file no longer holds the picture.
    QImage ReadShrunk(QSize target) const;
    // Whether a read found the file shorter than it was when opened: it
    // changed while it was read.
    bool Changed() const { return m_changed; }

private:
    // Copies the stored rows [first, first + count) into block; false (and
    // Changed) when the file ends before them.
    bool ReadStoredRows(qint64 first, int count, std::vector<uchar>& block) const;
    // Where picture row `row` is stored, counted in stored rows.
    qint64 StoredRow(int row) const { return m_topDown ? row : m_height - 1 - row; }

    QFile m_file;
    bool m_open = false;
    mutable bool m_changed = false;
    qint64 m_pixelOffset = 0; // where the first stored row is in the file
    qint64 m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerPixel = 0;
    bool m_topDown = false;
};
