// A picture surface of the main window (the preview Pd, the source box Ps):
// the picture last loaded into it, its own persistent image at the box's
// size, and its tag.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class PictureBox {
public:
    // The box's inner size in logical pixels; the persistent image follows
    // it at the next draw.
    QSize Size() const { return m_size; }
    void SetSize(const QSize& size) { m_size = size; }

    const QString& Tag() const { return m_tag; }
    void SetTag(const QString& tag) { m_tag = tag; }

    bool HasPicture() const { return !m_picture.isNull(); }
    // The picture as decoded; it may be smaller than the file's own size
    // when it was decoded only to fill a box.
    const QImage& Picture() const { return m_picture; }
    // The file's own size in pixels (the picture's size for a picture that
    // was handed in rather than loaded).
    QSize StoredSize() const { return m_storedSize; }

    // Decodes a BMP, GIF or JPG file. When fit is valid the picture is
    // decoded at no more than fit in each direction, since it is only ever
    // drawn stretched into a box of that size. False, with the box as it
    // was, when the file is not a readable picture.
    bool LoadPicture(const QString& path, const QSize& fit = {});
    // A picture that comes from memory (the built-in picture).
    void SetPicture(const QImage& picture);

    // Decodes the picture file again at a larger size when the picture held
    // was decoded smaller than `size` needs; false when nothing changed.
    bool Sharpen(const QSize& size);

    // The persistent image that the box shows and transitions draw into.
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QSize m_size;
    QString m_tag;
    QImage m_picture;
    QSize m_storedSize;
    QString m_picturePath; // empty for a picture from memory
    QImage m_image;
};
