// A photo-like 6000 x 4000 JPEG (gradients and patches, so it does not
// compress to nothing), made once per benchmark process.
#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

inline const QString& BigJpeg()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath("photos/big.jpg");
        QDir().mkpath(dir.filePath("photos"));
        QImage image(6000, 4000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 6000, 4000);
        sky.setColorAt(0, QColor(30, 80, 200));
        sky.setColorAt(1, QColor(250, 200, 90));
        painter.fillRect(image.rect(), sky);
        for (int i = 0; i < 4000; ++i)
            painter.fillRect(
                (i * 7919) % 6000, (i * 104729) % 4000, 40, 40, QColor::fromHsv(i % 360, 200, 200));
        painter.end();
        image.save(file, "JPG", 90);
        return file;
    }();
    return path;
}
