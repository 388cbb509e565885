#include "display/picture_box.h"

#include <QImageReader>

namespace {

// The size to decode at: the file's size, or the box's where that is smaller
// (each direction on its own, since the picture is stretched anyway).
QSize DecodeSize(const QSize& stored, const QSize& fit)
{
    if (!fit.isValid() || fit.isEmpty() || !stored.isValid())
        return {};
    const QSize wanted = stored.boundedTo(fit);
    return wanted == stored ? QSize() : wanted;
}

} // namespace

bool PictureBox::LoadPicture(const QString& path, const QSize& fit)
{
    QImageReader reader(path);
    const QSize stored = reader.size();
    const QSize scaled = DecodeSize(stored, fit);
    if (scaled.isValid())
        reader.setScaledSize(scaled);
    QImage picture = reader.read();
    if (picture.isNull())
        return false;
    m_storedSize = stored.isValid() ? stored : picture.size();
    m_picture = picture.convertToFormat(QImage::Format_RGB32);
    m_picturePath = path;
    return true;
}

void PictureBox::SetPicture(const QImage& picture)
{
    m_picture = picture.convertToFormat(QImage::Format_RGB32);
    m_storedSize = m_picture.size();
    m_picturePath.clear();
}

bool PictureBox::Sharpen(const QSize& size)
{
    if (m_picturePath.isEmpty() || m_picture.isNull())
        return false;
    const QSize wanted = m_storedSize.boundedTo(size);
    if (m_picture.width() >= wanted.width() && m_picture.height() >= wanted.height())
        return false;
    // The file may have gone since; the smaller picture then stays.
    QImageReader reader(m_picturePath);
    if (reader.size() != m_storedSize)
        return false;
    if (wanted != m_storedSize)
        reader.setScaledSize(wanted);
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    m_picture = picture.convertToFormat(QImage::Format_RGB32);
    return true;
}
