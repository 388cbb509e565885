// A picture per monitor through each desktop back end: the argument lists
// they pass, and the spanned picture composed for desktops that take one.
#include "platform/desktop/desktop_gsettings_backend.h"
#include "platform/desktop/desktop_lxqt_backend.h"
#include "platform/desktop/desktop_sway_backend.h"
#include "platform/desktop/desktop_text_encoding.h"
#include "platform/desktop/desktop_xfce_backend.h"
#include "platform/system/process_runner.h"
#include "test_files.h"

#include <QDir>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Left covers x 0–59 and y 0–39; Right covers x 60–99 and y 10–29. Together they span a 100 by 40
// box, with rows 0–9 and 30–39 beside Right left uncovered.
const DesktopMonitor Left { "DP-2", QRect(0, 0, 60, 40) };
const DesktopMonitor Right { "HDMI-1", QRect(60, 10, 40, 20) };

} // namespace

TEST(DesktopPerMonitor, MonitorsAreTakenLeftToRightThenTopDown)
{
    std::vector<DesktopMonitor> monitors { { "c", QRect(1920, 56, 1280, 1024) },
        { "b", QRect(0, 1080, 1920, 1080) }, { "a", QRect(0, 0, 1920, 1080) },
        { "d", QRect(-1280, 300, 1280, 1024) } };
    // Sorts by x, then y. d at x -1280 comes first; a and b share x 0 and go in y order, 0 before
    // 1080; c at 1920 comes last.
    SortMonitors(monitors);
    QStringList order;
    for (const DesktopMonitor& monitor : monitors)
        order << monitor.name;
    EXPECT_EQ(order, QStringList({ "d", "a", "b", "c" }));
}

// A red picture for the left monitor, a blue one for the right, and the
// folder the spanned picture is kept in.
class SpannedDesktop : public ::testing::Test {
protected:
    // The pictures are far smaller than their monitors (6×4 and 4×2), so the corner checks later
    // show that each is stretched across its monitor's box.
    void SetUp() override
    {
        ASSERT_TRUE(TestFiles::WritePicture(red, 6, 4, Qt::red));
        ASSERT_TRUE(TestFiles::WritePicture(blue, 4, 2, Qt::blue));
    }
    // Passed to the back ends as their monitor source.
    static std::vector<DesktopMonitor> monitors() { return { Left, Right }; }

    // Declared before the paths, because members are built in declaration order and the paths call
    // dir.filePath.
    QTemporaryDir dir;
    const QString red = dir.filePath("red.png"), blue = dir.filePath("blue.bmp");
    // The cache folder does not exist beforehand, so the back end has to create it.
    const QString spanFolder = dir.filePath("cache/Backdropcycle");
};

TEST_F(SpannedDesktop, GSettingsDesktopsSpanOnePictureComposedOfEveryMonitors)
{

    // The keys that must receive the picture for each desktop; GNOME also has its dark variant.
    const struct {
        GSettingsDesktop desktop;
        QStringList pictureKeys;
    } desktops[] = {
        { GSettingsDesktop::Gnome(), { "picture-uri", "picture-uri-dark" } },
        { GSettingsDesktop::Cinnamon(), { "picture-uri" } },
        { GSettingsDesktop::Mate(), { "picture-filename" } },
    };
    for (const auto& d : desktops) {
        QMap<QString, QString> stored;
        RecordingProcessRunner runner;
        // Plays gsettings. Its arguments are set, schema, key, value, so a set remembers the value
        // under its key and a get returns it, letting the back end's read-back see what it wrote.
        // Every other call succeeds with empty output.
        runner.Responder = [&stored](const RecordingProcessRunner::Call& call) {
            const QStringList& a = call.Arguments;
            if (a.value(0) == "set")
                stored[a.value(2)] = a.value(3);
            return RecordingProcessRunner::Ok(
                a.value(0) == "get" ? stored.value(a.value(2)).toUtf8() : QByteArray());
        };
        DesktopGSettingsBackend backend(runner, d.desktop, monitors, spanFolder);
        // A span folder is what makes Monitors report both monitors; without one it reports none,
        // as the end of this test shows.
        ASSERT_EQ(backend.Monitors().size(), 2u);
        ASSERT_TRUE(backend.SetWallpapers({ { Left, red }, { Right, blue } }, WallpaperMode::Stretch))
            << d.desktop.Name.toStdString();

        const QStringList spanned = QDir(spanFolder).entryList({ "spanned-*.bmp" }, QDir::Files);
        // spanFolder is shared by all three desktops, so finding exactly one file each round
        // proves that each run deletes the previous spanned picture.
        ASSERT_EQ(spanned.size(), 1) << "the older spanned picture is gone";
        const QString path = QDir(spanFolder).filePath(spanned.first());
        const QString picture = d.desktop.PictureAsUri ? DesktopText::FileUri(path) : path;
        std::vector<QStringList> expected;
        for (const QString& key : d.pictureKeys)
            expected.push_back({ "set", d.desktop.Schema, key, DesktopText::GVariantString(picture) });
        // The option is 'spanned' even though Stretch was asked, because one picture covers every
        // monitor.
        expected.push_back({ "set", d.desktop.Schema, "picture-options", "'spanned'" });
        // The last call reads the first picture key back to confirm that the store kept it.
        expected.push_back({ "get", d.desktop.Schema, d.pictureKeys.first() });
        ASSERT_EQ(runner.Calls().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(runner.Calls()[i].Program, "gsettings");
            EXPECT_EQ(runner.Calls()[i].Arguments, expected[i]) << i;
        }

        // The box around both monitors, each monitor's corners in its own
        // picture's colour and the gap beside the smaller one black.
        const QImage composed(path);
        // The size of the bounding box of both monitors.
        ASSERT_EQ(composed.size(), QSize(100, 40));
        // The corners of each monitor's area must have its colour. The points just above and below
        // Right, and the box's far corners beside it, must be black.
        const struct {
            QPoint at;
            QColor colour;
        } pixels[] = {
            { { 0, 0 }, Qt::red },
            { { 59, 0 }, Qt::red },
            { { 0, 39 }, Qt::red },
            { { 59, 39 }, Qt::red },
            { { 60, 10 }, Qt::blue },
            { { 99, 10 }, Qt::blue },
            { { 60, 29 }, Qt::blue },
            { { 99, 29 }, Qt::blue },
            { { 60, 9 }, Qt::black },
            { { 99, 0 }, Qt::black },
            { { 60, 30 }, Qt::black },
            { { 99, 39 }, Qt::black },
        };
        for (const auto& p : pixels)
            EXPECT_EQ(composed.pixelColor(p.at), p.colour) << p.at.x() << "," << p.at.y();
    }

    // Nothing is composed or set when a picture cannot be read, and without
    // a folder of its own the desktop shows one picture on all monitors.
    RecordingProcessRunner runner;
    DesktopGSettingsBackend backend(runner, GSettingsDesktop::Gnome(), monitors, spanFolder);
    // The unreadable picture is caught before any gsettings call, so nothing is set and the
    // current wallpaper stays.
    EXPECT_FALSE(backend.SetWallpapers(
        { { Left, red }, { Right, dir.filePath("missing.jpg") } }, WallpaperMode::Center));
    EXPECT_TRUE(runner.Calls().empty());
    EXPECT_TRUE(DesktopGSettingsBackend(runner, GSettingsDesktop::Gnome(), monitors, {}).Monitors().empty());
}

TEST_F(SpannedDesktop, LxqtTilesOnePictureAsLargeAsAllMonitors)
{
    const auto spannedPictures = [&] { return QDir(spanFolder).entryList({ "spanned-*.bmp" }, QDir::Files); };

    // Two rounds on the same folder: the second must replace the first round's picture, not add to
    // it.
    for (int round = 0; round < 2; ++round) {
        RecordingProcessRunner runner;
        DesktopLxqtBackend backend(runner, monitors, spanFolder);
        ASSERT_EQ(backend.Monitors().size(), 2u);
        ASSERT_TRUE(backend.SetWallpapers({ { Left, red }, { Right, blue } }, WallpaperMode::Center));
        ASSERT_EQ(spannedPictures().size(), 1) << "the older spanned picture is gone";
        const QString path = QDir(spanFolder).filePath(spannedPictures().first());
        ASSERT_EQ(runner.Calls().size(), 1u);
        EXPECT_EQ(runner.Calls()[0].Program, "pcmanfm-qt");
        // Center was asked, yet the composed picture goes to pcmanfm-qt in tile mode, as a single
        // call.
        EXPECT_EQ(
            runner.Calls()[0].Arguments, QStringList({ "--set-wallpaper=" + path, "--wallpaper-mode=tile" }));
        EXPECT_EQ(QImage(path).size(), QSize(100, 40));
    }

    // When pcmanfm-qt fails, its picture goes and the one it shows stays.
    const QStringList before = spannedPictures();
    RecordingProcessRunner failing;
    // A default ProcessResult counts as a failed run.
    failing.Responder = [](const RecordingProcessRunner::Call&) { return ProcessResult {}; };
    EXPECT_FALSE(DesktopLxqtBackend(failing, monitors, spanFolder)
                     .SetWallpapers({ { Left, blue }, { Right, red } }, WallpaperMode::Center));
    // The picture composed for the failed call is removed, and the one from round two, still
    // shown, stays.
    EXPECT_EQ(spannedPictures(), before);
    // Without a folder of its own every monitor shows the first picture.
    EXPECT_TRUE(DesktopLxqtBackend(failing, monitors).Monitors().empty());
}

TEST(DesktopPerMonitor, SwaySetsEveryOutputByName)
{
    // The inactive output with an empty rect is dropped, and the rest come out in position order,
    // so eDP-1 comes before HDMI-A-1.
    const QByteArray outputs = R"([
        {"name": "HDMI-A-1", "active": true, "rect": {"x": 1920, "y": 56, "width": 1280, "height": 1024}},
        {"name": "eDP-1", "active": true, "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}},
        {"name": "DP-3", "active": false, "rect": {"x": 0, "y": 0, "width": 0, "height": 0}}
    ])";
    const std::vector<DesktopMonitor> parsed = DesktopSwayBackend::ParseOutputs(outputs);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0], (DesktopMonitor { "eDP-1", QRect(0, 0, 1920, 1080) }));
    EXPECT_EQ(parsed[1], (DesktopMonitor { "HDMI-A-1", QRect(1920, 56, 1280, 1024) }));
    // Each of these names, in an entry with an empty rect, makes ParseOutputs return an empty
    // list.
    for (const char* name : { "a b", "-t", "x;exec y", "" }) {
        const QByteArray odd = QByteArray(R"([{"name": ")") + name + R"(", "active": true, "rect": {}}])";
        EXPECT_TRUE(DesktopSwayBackend::ParseOutputs(odd).empty()) << name;
    }
    EXPECT_TRUE(DesktopSwayBackend::ParseOutputs("not json").empty());

    RecordingProcessRunner runner;
    // Answers get_outputs with the JSON and every other call with an empty success.
    runner.Responder = [&outputs](const RecordingProcessRunner::Call& call) {
        return RecordingProcessRunner::Ok(call.Arguments.contains("get_outputs") ? outputs : QByteArray());
    };
    DesktopSwayBackend backend(runner, {});
    const std::vector<DesktopMonitor> monitors = backend.Monitors();
    ASSERT_EQ(monitors, parsed);
    ASSERT_TRUE(backend.SetWallpapers(
        { { monitors[0], "/p/a.bmp" }, { monitors[1], "/p/b c.bmp" } }, WallpaperMode::Tile));
    // One query, then one output command per monitor in sorted order. The path is wrapped in
    // single quotes and then double quotes, so "b c.bmp" stays inside one argument.
    const std::vector<QStringList> expected {
        { "-r", "-t", "get_outputs" },
        { "output", "eDP-1", "bg", "\"'/p/a.bmp'\"", "tile" },
        { "output", "HDMI-A-1", "bg", "\"'/p/b c.bmp'\"", "tile" },
    };
    ASSERT_EQ(runner.Calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(runner.Calls()[i].Program, "swaymsg");
        EXPECT_EQ(runner.Calls()[i].Arguments, expected[i]);
    }
}

TEST(DesktopPerMonitor, XfceGivesEachMonitorsWorkspacesItsPicture)
{
    // What xfconf-query -l would list: two named monitors and an older numbered one.
    const QByteArray listing = "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
                               "/backdrop/screen0/monitorDP-2/workspace0/last-image\n"
                               "/backdrop/screen0/monitor0/workspace0/last-image\n";
    QMap<QString, QString> stored;
    RecordingProcessRunner runner;
    // Plays xfconf-query. -l returns the listing, and the xfwm4 query returns 2 workspaces. The
    // property always sits at a[3], after "-c channel -p", so -s stores the last argument under it
    // and any other call reads it back.
    runner.Responder = [&](const RecordingProcessRunner::Call& call) {
        const QStringList& a = call.Arguments;
        if (a.contains("-l"))
            return RecordingProcessRunner::Ok(listing);
        if (a.contains("xfwm4"))
            return RecordingProcessRunner::Ok("2\n");
        if (a.contains("-s"))
            stored[a[3]] = a.last();
        else
            return RecordingProcessRunner::Ok(stored.value(a[3]).toUtf8() + '\n');
        return RecordingProcessRunner::Ok();
    };
    // Left is DP-2 and Right is HDMI-1, so the pictures are matched to monitors by name.
    DesktopXfceBackend backend(runner, [] { return std::vector<DesktopMonitor> { Left, Right }; });
    ASSERT_TRUE(
        backend.SetWallpapers({ { Left, "/p/left.bmp" }, { Right, "/p/right.bmp" } }, WallpaperMode::Keep));
    // Each monitor's picture goes to workspaces 0 and 1, including workspace1, which the listing
    // lacked. Keep writes no image-style property.
    const QMap<QString, QString> expected {
        { "/backdrop/screen0/monitorDP-2/workspace0/last-image", "/p/left.bmp" },
        { "/backdrop/screen0/monitorDP-2/workspace1/last-image", "/p/left.bmp" },
        { "/backdrop/screen0/monitorHDMI-1/workspace0/last-image", "/p/right.bmp" },
        { "/backdrop/screen0/monitorHDMI-1/workspace1/last-image", "/p/right.bmp" },
        // An older xfdesktop's numbered monitor: the first picture.
        { "/backdrop/screen0/monitor0/workspace0/last-image", "/p/left.bmp" },
        { "/backdrop/screen0/monitor0/workspace1/last-image", "/p/left.bmp" },
    };
    EXPECT_EQ(stored, expected);
}
