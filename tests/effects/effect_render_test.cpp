/*
 * Runs the effect-render tool as a separate process and checks its exit codes, usage text,
 * statistics line, frame checksums and the pictures it writes. The tool is looked up under the
 * directory named by BDC_BINARY_DIR. SetUp stops a test as unable to run when that variable is
 * empty, and gives each test a fresh temporary directory for inputs and outputs. RunTool waits up
 * to a minute; if the tool hangs or crashes, it returns exit code -1 with empty output, so the
 * first exit-code check fails.
 */
#include "cannot_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct Result {
    // Stays -1, with empty out and err, unless the process ends normally within the time limit.
    int exitCode = -1;
    QString out;
    QString err;
};

QString ToolPath()
{
    return QDir(qEnvironmentVariable("BDC_BINARY_DIR")).filePath(QStringLiteral("tools/effect-render"));
}

Result RunTool(const QStringList& args)
{
    QProcess process;
    process.start(ToolPath(), args);
    Result r;
    // Both output streams are read only after the process has ended.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// Stops at the first differing pixel. An image with no pixels counts as all one colour.
bool AllPixels(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

class EffectRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("BDC_BINARY_DIR"))
            BDC_CANNOT_RUN("BDC_BINARY_DIR is not set");
        // Every input and output path is built from this directory.
        ASSERT_TRUE(dir.isValid());
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(EffectRender, BadArgumentsPrintUsageAndExit2)
{
    // Each case lacks a required option, gives a pattern or size that cannot be parsed or is out
    // of range, or adds an unknown option, an option without its value, or a stray argument.
    const QStringList cases[] = {
        {},
        { "--pattern", "1" },
        { "--size", "20x10" },
        { "--pattern", "x", "--size", "20x10" },
        { "--pattern", "1", "--size", "20" },
        { "--pattern", "1", "--size", "0x10" },
        { "--pattern", "1", "--size", "20x99999" },
        { "--pattern", "1", "--size", "-5x10" },
        { "--pattern", "1", "--size", "20x10", "--bogus" },
        { "--pattern", "1", "--size", "20x10", "--out" },
        { "--pattern", "1", "--size", "20x10", "extra" },
    };
    for (const QStringList& args : cases) {
        const Result r = RunTool(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("usage: effect-render")) << args.join(' ').toStdString();
    }
    // Asking for help prints the usage on standard output and exits 0, unlike the errors above.
    const Result help = RunTool({ "--help" });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--pattern N"));
}

TEST_F(EffectRender, StatsLineAndFinalPicture)
{
    // Pattern 1 on 20 x 10: rows 0 to 10, one per pass that starts within the
    // height, each followed by 1002 yields.
    const Result r = RunTool({ "--pattern", "1", "--size", "20x10", "--stats", "--out", Path("p1.png") });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The whole output must be exactly this one line. Times may be fractional, and capture 2 is
    // the virtual time.
    const QRegularExpression line(
        QStringLiteral("^copies=11 yields=11022 ms=\\d+(\\.\\d+)? virtual_ms=(\\d+(\\.\\d+)?)\n$"));
    const QRegularExpressionMatch m = line.match(r.out);
    ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
    EXPECT_GT(m.captured(2).toDouble(), 20.0); // 11 022 yields under the pacing clock
    const QImage image(Path("p1.png"));
    ASSERT_EQ(image.size(), QSize(20, 10));
    // Pattern 1 leaves every pixel white, while a pattern that draws nothing leaves black, as the
    // catalogue test below shows.
    EXPECT_TRUE(AllPixels(image, qRgb(255, 255, 255)));

    // Pattern 13 never yields.
    const Result sweep = RunTool({ "--pattern", "13", "--size", "32x24", "--stats" });
    EXPECT_EQ(sweep.exitCode, 0);
    // Checked only as a prefix, because the millisecond fields vary between runs.
    EXPECT_TRUE(sweep.out.startsWith("copies=825 yields=0 ")) << sweep.out.toStdString();
}

TEST_F(EffectRender, ChecksumsOfEveryFrameAreTheSameInEveryRun)
{
    // Two runs of one pattern list the same frames, and the last frame is the
    // final picture; another pattern lists other frames.
    const QStringList args = { "--pattern", "1", "--size", "64x48", "--checksums" };
    const Result first = RunTool(args);
    const Result again = RunTool(args);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // Compared byte for byte, so no frame line may carry anything that changes between runs.
    EXPECT_EQ(first.out, again.out);
    const QStringList lines = first.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << first.out.toStdString();
    const QRegularExpression frame(QStringLiteral("^frame \\d+ [0-9a-f]{16}$"));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(frame.match(lines[i]).hasMatch()) << lines[i].toStdString();
    // The final line holds a checksum after a six-character prefix, and it must equal the checksum
    // that ends the last frame line.
    EXPECT_EQ(lines.last().mid(6), lines[lines.size() - 2].mid(lines[lines.size() - 2].lastIndexOf(' ') + 1));
    const Result other = RunTool({ "--pattern", "2", "--size", "64x48", "--checksums" });
    EXPECT_NE(other.out, first.out);
}

TEST_F(EffectRender, NumbersOutsideTheCatalogueDrawNothing)
{
    // 65537 does not fit in 16 bits. Wrapped, it would become pattern 1 and draw, so the tool must
    // treat it as outside the catalogue instead.
    for (const char* number : { "0", "43", "-1", "65537" }) {
        const QString out = Path(QStringLiteral("none%1.png").arg(number));
        const Result r = RunTool({ "--pattern", number, "--size", "16x8", "--stats", "--out", out });
        EXPECT_EQ(r.exitCode, 0) << number;
        EXPECT_TRUE(r.out.startsWith("copies=0 yields=0 ")) << number;
        const QImage image(out);
        ASSERT_EQ(image.size(), QSize(16, 8)) << number;
        EXPECT_TRUE(AllPixels(image, qRgb(0, 0, 0))) << number;
    }
}

TEST_F(EffectRender, RealPicturesAndFrames)
{
    ASSERT_TRUE(TestFiles::WritePicture(Path("from.jpg"), 160, 120, QColor(200, 0, 0)));
    ASSERT_TRUE(TestFiles::WritePicture(Path("to.bmp"), 80, 60, QColor(0, 0, 255)));
    const Result r = RunTool({ "--pattern", "8", "--size", "40x30", "--from", Path("from.jpg"), "--to",
        Path("to.bmp"), "--frames", Path("frames"), "--out", Path("final.png") });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage final(Path("final.png"));
    ASSERT_EQ(final.size(), QSize(40, 30));
    EXPECT_TRUE(AllPixels(final, qRgb(0, 0, 255)));
    // Pattern 8 on 40 columns: 41 x 1002 yields, about 80 ms under the
    // clock, so several frames, the first one still partly the old picture.
    const QStringList frames = QDir(Path("frames")).entryList({ "frame-*.png" }, QDir::Files, QDir::Name);
    ASSERT_GE(frames.size(), 3);
    const QImage first(QDir(Path("frames")).filePath(frames.first()));
    // (0, 0) has already turned blue while (39, 15) has not, so the first frame catches the
    // transition in progress.
    EXPECT_EQ(first.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_NE(first.pixel(39, 15), qRgb(0, 0, 255));
    // The last frame file must match the final picture pixel for pixel once the final picture is
    // converted to RGB32.
    EXPECT_EQ(
        QImage(QDir(Path("frames")).filePath(frames.last())), final.convertToFormat(QImage::Format_RGB32));

    // A picture that cannot be read is an error of its own, not a usage error.
    ASSERT_TRUE(TestFiles::WriteBytes(Path("broken.jpg"), "not a picture"));
    const Result broken = RunTool({ "--pattern", "1", "--size", "40x30", "--to", Path("broken.jpg") });
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains("cannot read"));
}
