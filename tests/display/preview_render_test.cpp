#include "display/picture_box.h"
#include "display/preview_render.h"
#include "test_files.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Left half red, right half blue, so a stretch shows where each half went.
QImage TwoHalves(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h, Qt::red);
    painter.fillRect(w / 2, 0, w - w / 2, h, Qt::blue);
    return image;
}
} // namespace

TEST(PicBoxStrech, StretchesTheWholePictureOverTheWholeBox)
{
    PictureBox source;
    PictureBox dest;
    source.SetPicture(TwoHalves(1024, 768));
    dest.SetSize(QSize(600, 400));
    PicBoxStrech(source, dest);
    const QImage& image = dest.Image();
    ASSERT_EQ(image.size(), QSize(600, 400));
    // Aspect not kept: the picture reaches every edge, and its halves meet
    // in the middle of the box.
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(0, 399)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(295, 200)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(305, 200)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(599, 399)), QColor(Qt::blue));
}

TEST(PicBoxStrech, SourceWithoutPictureLeavesTheBoxAlone)
{
    PictureBox source;
    PictureBox dest;
    dest.SetSize(QSize(20, 10));
    dest.Image() = QImage(20, 10, QImage::Format_RGB32);
    dest.Image().fill(Qt::green);
    const uchar* bits = dest.Image().constBits();
    PicBoxStrech(source, dest);
    EXPECT_EQ(dest.Image().constBits(), bits);
    EXPECT_EQ(QColor(dest.Image().pixel(5, 5)), QColor(Qt::green));
}

TEST(PicBoxStrech, DrawsIntoTheSameImageWhenTheSizeHolds)
{
    // A transition holds the preview's image while the layout redraws it.
    PictureBox source;
    PictureBox dest;
    source.SetPicture(TwoHalves(64, 64));
    dest.SetSize(QSize(32, 32));
    PicBoxStrech(source, dest);
    const uchar* bits = dest.Image().constBits();
    PicBoxStrech(source, dest);
    EXPECT_EQ(dest.Image().constBits(), bits);
}

TEST(LoadPreview, ADecodedPictureIsDrawnAndTaggedAndABadOneChangesNothing)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("big.jpg");
    ASSERT_TRUE(TwoHalves(1600, 1200).save(good, "JPG", 95));
    const QString bad = dir.filePath("broken.jpg");
    TestFiles::WriteBytes(bad, "\xFF\xD8 not really a picture");

    PictureBox ps;
    PictureBox pd;
    pd.SetSize(QSize(400, 300));
    ASSERT_TRUE(LoadPreview(ps, pd, good));
    EXPECT_EQ(ps.Tag(), good);
    EXPECT_EQ(ps.StoredSize(), QSize(1600, 1200));
    EXPECT_LE(ps.Picture().width(), 400) << "decoded at the preview's size, not in full";
    EXPECT_EQ(QColor(pd.Image().pixel(10, 150)).red() > 200, true);
    EXPECT_EQ(QColor(pd.Image().pixel(390, 150)).blue() > 200, true);

    const QImage before = pd.Image().copy();
    for (const QString& path : { bad, dir.filePath("missing.jpg"), dir.path() }) {
        EXPECT_FALSE(LoadPreview(ps, pd, path)) << path.toStdString();
        EXPECT_EQ(ps.Tag(), good);
        EXPECT_EQ(pd.Image(), before);
    }

    // A larger preview later decodes the file again rather than blowing up
    // the small copy.
    pd.SetSize(QSize(1200, 900));
    PicBoxStrech(ps, pd);
    EXPECT_EQ(ps.Picture().size(), QSize(1200, 900));
}
