// Paints the sample pictures that ship in Images/: make-sample-pictures FOLDER
#include "display/built_in_picture.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-pictures FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    // Qt writes no GIF, so the samples are JPEG and one bitmap.
    const char* formats[] = { "jpg", "jpg", "jpg", "bmp" };
    int i = 0;
    for (const BuiltInPicture::Scene& scene : BuiltInPicture::Scenes()) {
        const char* format = formats[i++ % 4];
        // Full-size pictures as JPEG; the bitmap sample stays small.
        const bool small = format != QByteArrayView("jpg");
        const QImage image = BuiltInPicture::Paint(scene, small ? 640 : 1600, small ? 400 : 1000);
        const QString path = folder + u'/' + scene.name + u'.' + QString::fromLatin1(format);
        if (!image.save(path, format, 88)) {
            std::fprintf(stderr, "make-sample-pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
