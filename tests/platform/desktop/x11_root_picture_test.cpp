// The root picture composed and read from files, without an X server.
#include "platform/desktop/x11_bmp_reader.h"
#include "platform/desktop/x11_root_picture.h"
#include "test_files.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QImage QuartersPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 2 < w ? 255 : 0, y * 2 < h ? 255 : 0, 128));
    return image;
}

} // namespace

TEST(X11RootPicture, CenterCropsAPictureLargerThanTheScreen)
{
    const QImage picture = QuartersPicture(400, 300);
    const QImage root = X11RootPicture::Compose(picture, QSize(320, 240), WallpaperMode::Center);
    ASSERT_EQ(root.size(), QSize(320, 240));
    EXPECT_EQ(root.pixel(0, 0), picture.pixel(40, 30));
    EXPECT_EQ(root.pixel(319, 239), picture.pixel(359, 269));
    // Keep has no mode to keep on a bare root window and centres.
    EXPECT_EQ(X11RootPicture::Compose(picture, QSize(320, 240), WallpaperMode::Keep), root);
}

TEST(X11RootPicture, BitmapsReadInPartComposeAsTheWholePicture)
{
    // A picture in which every pixel differs, so any offset shows.
    auto gradient = [](int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) % 256));
        return image;
    };
    QTemporaryDir dir;
    const QSize screen(64, 48);
    const QSize sizes[] = { { 20, 10 }, { 64, 48 }, { 101, 77 }, { 30, 90 }, { 90, 30 } };
    for (const QSize size : sizes) {
        const QImage picture = gradient(size.width(), size.height());
        const QString bmp24 = dir.filePath("p24.bmp");
        ASSERT_TRUE(picture.save(bmp24, "BMP")); // 24-bit, stored bottom-up
        for (const WallpaperMode mode : { WallpaperMode::Center, WallpaperMode::Tile }) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " mode " << int(mode));
            const QImage loaded = X11RootPicture::Load(bmp24, screen, mode);
            ASSERT_FALSE(loaded.isNull());
            EXPECT_EQ(loaded.size(), size.boundedTo(screen)); // only the part that shows was read
            EXPECT_EQ(X11RootPicture::Compose(loaded, screen, mode),
                X11RootPicture::Compose(picture, screen, mode));
        }
    }

    // A large bitmap stretched onto a smaller screen is shrunk while it is
    // read; on a smooth picture that matches Qt's own smooth scaling.
    for (const QSize size : { QSize(640, 481), QSize(64, 200), QSize(30, 30) }) {
        QImage smooth(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                smooth.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 128));
        const QString path = dir.filePath("smooth.bmp");
        ASSERT_TRUE(smooth.save(path, "BMP"));
        const QImage shown = X11RootPicture::Compose(
            X11RootPicture::Load(path, screen, WallpaperMode::Stretch), screen, WallpaperMode::Stretch);
        const QImage byQt = X11RootPicture::Compose(smooth, screen, WallpaperMode::Stretch);
        ASSERT_EQ(shown.size(), screen);
        int worst = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = byQt.pixel(x, y);
                worst = std::max({ worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b)) });
            }
        EXPECT_LE(worst, 4) << size.width() << "x" << size.height();
    }

    // 32-bit and top-down files, written by hand, read as Qt reads them.
    const QImage picture = gradient(101, 77);
    for (const bool topDown : { false, true }) {
        QByteArray file(54, '\0');
        const int h = picture.height(), w = picture.width();
        auto put32 = [&file](int at, qint32 v) { qToLittleEndian(v, file.data() + at); };
        file[0] = 'B';
        file[1] = 'M';
        put32(2, 54 + w * h * 4);
        put32(10, 54);
        put32(14, 40);
        put32(18, w);
        put32(22, topDown ? -h : h);
        qToLittleEndian<quint16>(1, file.data() + 26);
        qToLittleEndian<quint16>(32, file.data() + 28);
        for (int row = 0; row < h; ++row) {
            const int y = topDown ? row : h - 1 - row;
            for (int x = 0; x < w; ++x) {
                const QRgb c = picture.pixel(x, y);
                file.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
            }
        }
        const QString path = dir.filePath(topDown ? "down.bmp" : "up.bmp");
        ASSERT_TRUE(TestFiles::WriteBytes(path, file));
        const QImage byQt = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(byQt, picture);
        EXPECT_EQ(X11RootPicture::Compose(X11RootPicture::Load(path, screen, WallpaperMode::Center), screen,
                      WallpaperMode::Center),
            X11RootPicture::Compose(picture, screen, WallpaperMode::Center));

        // Cut short: the header promises rows the file does not hold. The
        // partial reader must not read past the end; Qt then reads the whole
        // picture, every row that is wholly in the file as it stands. The last
        // stored row, cut in the middle, is not defined.
        ASSERT_TRUE(TestFiles::WriteBytes(path, file.left(file.size() - 10)));
        const QImage truncated = X11RootPicture::Load(path, screen, WallpaperMode::Center);
        ASSERT_EQ(truncated.size(), picture.size());
        const int cutRow = topDown ? h - 1 : 0;
        for (int y = 0; y < h; ++y) {
            if (y != cutRow) {
                EXPECT_EQ(truncated.copy(0, y, w, 1), picture.copy(0, y, w, 1)) << "row " << y;
            }
        }
    }
}

TEST(X11RootPicture, BitFieldBitmapsReadAsQtReadsThem)
{
    // 32-bit bit fields; the masks sit right after the 40 bytes of a plain
    // header, which a V4 header (108 bytes) holds too. A pixel offset that
    // points into the masks is a damaged file, and header sizes in between
    // are read differently by different readers (Qt looks for the masks
    // after such a header): the partial reader leaves those files to Qt
    // rather than read the wrong bytes as pixels.
    const int w = 5, h = 3;
    const struct {
        quint32 headerSize;
        quint32 pixelOffset;
        bool readInPart;
    } cases[] = { { 40, 66, true }, { 108, 122, true }, { 40, 64, false }, { 40, 60, false },
        { 64, 78, false }, { 56, 70, false } };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "header " << c.headerSize << " pixels at " << c.pixelOffset);
        QByteArray file(static_cast<qsizetype>(std::max(66u, 14 + c.headerSize)), '\0');
        auto put32 = [&file](int at, quint32 v) { qToLittleEndian(v, file.data() + at); };
        file[0] = 'B';
        file[1] = 'M';
        put32(2, static_cast<quint32>(file.size()) + w * h * 4);
        put32(10, c.pixelOffset);
        put32(14, c.headerSize);
        put32(18, w);
        put32(22, h);
        qToLittleEndian<quint16>(1, file.data() + 26);
        qToLittleEndian<quint16>(32, file.data() + 28);
        put32(30, 3);
        put32(54, 0xff0000);
        put32(58, 0xff00);
        put32(62, 0xff);
        for (int i = 0; i < w * h; ++i)
            file.append(char(i * 16)).append(char(255 - i * 8)).append(char(i * 3)).append('\0');

        const QString path = dir.filePath("fields.bmp");
        ASSERT_TRUE(TestFiles::WriteBytes(path, file));
        X11BmpReader reader;
        EXPECT_EQ(reader.Open(path), c.readInPart);
        if (c.readInPart) {
            EXPECT_EQ(X11RootPicture::Load(path, QSize(64, 48), WallpaperMode::Center),
                QImage(path).convertToFormat(QImage::Format_RGB32));
        }
    }
}

TEST(X11ScreenPicture, BandsReadStraightFromTheFileMakeWhatComposingMade)
{
    // Every pixel differs, and widths that are not a multiple of four leave
    // pixels after the last whole group that the row reader takes at once.
    auto gradient = [](int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x * 3 + y) % 256));
        return image;
    };
    QTemporaryDir dir;
    const QSize screen(64, 48);
    const std::vector<QRect> whole { QRect(QPoint(0, 0), screen) };
    const std::vector<QRect> twoMonitors { QRect(0, 0, 40, 48), QRect(40, 8, 24, 30) };
    const QSize sizes[] = { { 21, 11 }, { 64, 48 }, { 101, 77 }, { 30, 90 }, { 90, 30 }, { 65, 49 } };
    const WallpaperMode modes[]
        = { WallpaperMode::Center, WallpaperMode::Keep, WallpaperMode::Tile, WallpaperMode::Stretch };
    for (const QSize size : sizes)
        for (const char* format : { "BMP", "PNG" }) {
            const QString path = dir.filePath(QStringLiteral("p.") + QString::fromLatin1(format).toLower());
            ASSERT_TRUE(gradient(size.width(), size.height()).save(path, format));
            for (const auto* areas : { &whole, &twoMonitors })
                for (const WallpaperMode mode : modes) {
                    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " " << format
                                                    << " mode " << int(mode) << " areas " << areas->size());
                    // What the X11 back end composed before it drew in bands.
                    const QImage composed = X11RootPicture::Compose(
                        X11RootPicture::Load(path, X11RootPicture::LoadSizeFor(*areas), mode), screen, *areas,
                        mode);
                    X11ScreenPicture picture;
                    ASSERT_TRUE(picture.Open(path, screen, *areas, mode));
                    EXPECT_EQ(picture.Whole(), composed);
                    // Bands of 7 rows, the last one shorter, each drawn
                    // over what the one before left.
                    QImage banded(screen, QImage::Format_RGB32);
                    QImage band(screen.width(), 7, QImage::Format_RGB32);
                    band.fill(Qt::white);
                    for (int top = 0; top < screen.height(); top += band.height()) {
                        if (top + band.height() > screen.height())
                            band = band.copy(0, 0, band.width(), screen.height() - top);
                        picture.DrawBand(band, top);
                        for (int y = 0; y < band.height(); ++y)
                            std::memcpy(banded.scanLine(top + y), band.constScanLine(y), band.bytesPerLine());
                    }
                    EXPECT_EQ(banded, composed);
                }
        }

    X11ScreenPicture picture;
    ASSERT_TRUE(TestFiles::WriteBytes(dir.filePath("broken.bmp"), "BM and nothing else"));
    EXPECT_FALSE(picture.Open(dir.filePath("broken.bmp"), screen, whole, WallpaperMode::Center));
    EXPECT_FALSE(picture.Open(dir.filePath("missing.bmp"), screen, whole, WallpaperMode::Center));
}

TEST(X11BmpReader, AFileCutShortWhileItIsReadIsPassedOverNotACrash)
{
    // Each way the desktop reads a bitmap, after another program cut the
    // file short (to its header, or to half its rows) once it was opened. A
    // mapped file killed the process with SIGBUS here.
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.bmp");
    const QSize screen(64, 48);
    const std::vector<QRect> whole { QRect(QPoint(0, 0), screen) };
    using Read = std::function<bool(const X11BmpReader&)>;
    const std::pair<const char*, Read> reads[] = {
        { "part", [](const X11BmpReader& r) { return !r.Read(QRect(0, 0, 64, 48)).isNull(); } },
        { "shrunk", [](const X11BmpReader& r) { return !r.ReadShrunk(QSize(32, 24)).isNull(); } },
    };
    for (const qint64 keep : { qint64(54), qint64(54 + 200 * 3 * 75) }) {
        for (const auto& [what, read] : reads) {
            SCOPED_TRACE(testing::Message() << what << " cut to " << keep);
            ASSERT_TRUE(QuartersPicture(200, 150).save(path, "BMP"));
            X11BmpReader reader;
            ASSERT_TRUE(reader.Open(path));
            ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), keep), 0);
            EXPECT_FALSE(read(reader));
            EXPECT_TRUE(reader.Changed());
        }
        // Straight into the screen's bands, as the X11 back end draws.
        ASSERT_TRUE(QuartersPicture(200, 150).save(path, "BMP"));
        X11ScreenPicture picture;
        ASSERT_TRUE(picture.Open(path, screen, whole, WallpaperMode::Center));
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), keep), 0);
        QImage band(screen.width(), 8, QImage::Format_RGB32);
        bool drawn = true;
        for (int top = 0; top < screen.height(); top += band.height())
            drawn = picture.DrawBand(band, top) && drawn;
        EXPECT_FALSE(drawn);
        EXPECT_TRUE(picture.Whole().isNull());
    }
}
