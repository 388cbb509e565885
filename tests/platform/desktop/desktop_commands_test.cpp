// What each desktop back end asks of the desktop's own tools, checked on the
// exact programs and argument lists, with small fakes of those tools.
#include "platform/desktop/desktop_gsettings_backend.h"
#include "platform/desktop/desktop_kde_backend.h"
#include "platform/desktop/desktop_lxqt_backend.h"
#include "platform/desktop/desktop_sway_backend.h"
#include "platform/desktop/desktop_text_encoding.h"
#include "platform/desktop/desktop_xfce_backend.h"
#include "platform/system/process_runner.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Calls = std::vector<RecordingProcessRunner::Call>;

// A path with no character that needs quoting, used where only the commands themselves are
// checked.
const QString Plain = QStringLiteral("/pics/beach.bmp");
// Spaces, both quotes, a command substitution, backquotes and non-ASCII.
const QString Nasty = QString::fromUtf8("/pics/it's \"q\" $(touch pwned) `id` \xc3\xa9.bmp");
// Nasty as a file URI: every quote, space, $, parenthesis and backquote is percent-encoded, é
// appears as its UTF-8 bytes C3 A9, and the slashes stay as they are.
const QString NastyUri
    = QStringLiteral("file:///pics/it%27s%20%22q%22%20%24%28touch%20pwned%29%20%60id%60%20%C3%A9.bmp");

// Sizes must match first; ASSERT_EQ then returns, so the loop never indexes past the shorter list.
void ExpectCalls(const Calls& actual, const Calls& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].Program, expected[i].Program) << "call " << i;
        EXPECT_EQ(actual[i].Arguments, expected[i].Arguments) << "call " << i;
    }
}

// gsettings that stores what it is given, or only pretends to.
struct FakeGSettings {
    // Keys are the schema and key joined by one space; values are the GVariant text exactly as
    // passed to set.
    QMap<QString, QString> Values;
    // When true, every set still succeeds but nothing is stored, so reading back returns the empty
    // string.
    bool Forgets = false;

    // Answers only well-formed set and get calls; anything else gets a default ProcessResult, the
    // same value the tests below use for a failed run.
    ProcessResult operator()(const RecordingProcessRunner::Call& call)
    {
        const QStringList& a = call.Arguments;
        if (a.value(0) == QLatin1String("set") && a.size() == 4) {
            if (!Forgets)
                Values[a[1] + u' ' + a[2]] = a[3];
            return RecordingProcessRunner::Ok();
        }
        // A key never set reads as '', gsettings' form of an empty string, followed by the newline
        // the tool prints.
        if (a.value(0) == QLatin1String("get") && a.size() == 3)
            return RecordingProcessRunner::Ok(
                Values.value(a[1] + u' ' + a[2], QStringLiteral("''")).toUtf8() + '\n');
        return {};
    }
};

QStringList GSet(const QString& schema, const QString& key, const QString& value)
{
    return { QStringLiteral("set"), schema, key, value };
}

} // namespace

TEST(DesktopCommands, GSettingsDesktopsSetPictureAndModeAndReadBack)
{
    const QString gnome = QStringLiteral("org.gnome.desktop.background");
    const QString cinnamon = QStringLiteral("org.cinnamon.desktop.background");
    const QString mate = QStringLiteral("org.mate.background");
    const QString gs = QStringLiteral("gsettings");
    struct Case {
        GSettingsDesktop Desktop;
        WallpaperMode Mode;
        Calls Expected;
    };
    // Each case lists every call in order: the picture keys, then picture-options unless the mode
    // is Keep, and finally a get of the picture key to check it was stored. Only GNOME also has
    // picture-uri-dark. MATE stores a plain path under picture-filename where the others store a
    // file URI. Center, Tile and Stretch map to 'centered', 'wallpaper' and 'stretched'.
    const Case cases[] = {
        { GSettingsDesktop::Gnome(), WallpaperMode::Center,
            { { gs, GSet(gnome, "picture-uri", "'file:///pics/beach.bmp'") },
                { gs, GSet(gnome, "picture-uri-dark", "'file:///pics/beach.bmp'") },
                { gs, GSet(gnome, "picture-options", "'centered'") },
                { gs, { "get", gnome, "picture-uri" } } } },
        { GSettingsDesktop::Gnome(), WallpaperMode::Keep,
            { { gs, GSet(gnome, "picture-uri", "'file:///pics/beach.bmp'") },
                { gs, GSet(gnome, "picture-uri-dark", "'file:///pics/beach.bmp'") },
                { gs, { "get", gnome, "picture-uri" } } } },
        { GSettingsDesktop::Cinnamon(), WallpaperMode::Tile,
            { { gs, GSet(cinnamon, "picture-uri", "'file:///pics/beach.bmp'") },
                { gs, GSet(cinnamon, "picture-options", "'wallpaper'") },
                { gs, { "get", cinnamon, "picture-uri" } } } },
        { GSettingsDesktop::Mate(), WallpaperMode::Stretch,
            { { gs, GSet(mate, "picture-filename", "'/pics/beach.bmp'") },
                { gs, GSet(mate, "picture-options", "'stretched'") },
                { gs, { "get", mate, "picture-filename" } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Desktop.Name.toStdString());
        RecordingProcessRunner runner;
        // A fresh fake per case, so values stored for one desktop cannot satisfy the read back of
        // another.
        runner.Responder = FakeGSettings();
        DesktopGSettingsBackend backend(runner, c.Desktop);
        // Succeeds only because the final get returns the URI that the first set stored.
        EXPECT_TRUE(backend.SetWallpaper(Plain, c.Mode));
        ExpectCalls(runner.Calls(), c.Expected);
    }
}

TEST(DesktopCommands, GSettingsReportsFailureWhenNothingWasStored)
{
    // dconf without a session bus: every set "succeeds" and nothing sticks.
    RecordingProcessRunner runner;
    FakeGSettings forgetful;
    forgetful.Forgets = true;
    runner.Responder = forgetful;
    // Every set reports success but the read back gives '', which must make SetWallpaper fail.
    EXPECT_FALSE(
        DesktopGSettingsBackend(runner, GSettingsDesktop::Gnome()).SetWallpaper(Plain, WallpaperMode::Tile));

    RecordingProcessRunner missing;
    // Every call fails here, so the backend stops after its first set and never reads back.
    missing.Responder = [](const RecordingProcessRunner::Call&) { return ProcessResult {}; };
    EXPECT_FALSE(
        DesktopGSettingsBackend(missing, GSettingsDesktop::Gnome()).SetWallpaper(Plain, WallpaperMode::Tile));
    EXPECT_EQ(missing.Calls().size(), 1u);
}

TEST(DesktopCommands, GSettingsCarriesANastyPathIntact)
{
    RecordingProcessRunner runner;
    runner.Responder = FakeGSettings();
    ASSERT_TRUE(DesktopGSettingsBackend(runner, GSettingsDesktop::Gnome())
                    .SetWallpaper(Nasty, WallpaperMode::Center));
    // The first call's value is the URI in GVariant single quotes; no character of the path
    // reaches it unencoded.
    EXPECT_EQ(runner.Calls()[0].Arguments.last(), u'\'' + NastyUri + u'\'');

    RecordingProcessRunner mate;
    mate.Responder = FakeGSettings();
    ASSERT_TRUE(
        DesktopGSettingsBackend(mate, GSettingsDesktop::Mate()).SetWallpaper(Nasty, WallpaperMode::Center));
    // MATE takes the plain path, so only the single quote gets a backslash inside the
    // single-quoted GVariant string; the double quotes, $() and backquotes stay literal.
    EXPECT_EQ(mate.Calls()[0].Arguments.last(),
        QString::fromUtf8("'/pics/it\\'s \"q\" $(touch pwned) `id` \xc3\xa9.bmp'"));
}

TEST(DesktopCommands, XfceSetsEveryMonitorAndWorkspace)
{
    // Only entries ending exactly in /last-image name a backdrop; color-style, last-image-extra
    // and the icon setting are there to be ignored. Two monitors appear, along with workspaces 0
    // and 1.
    const QByteArray listing = "/backdrop/screen0/monitorVirtual-1/workspace0/color-style\n"
                               "/backdrop/screen0/monitorVirtual-1/workspace0/last-image\n"
                               "/backdrop/screen0/monitorVirtual-1/workspace1/last-image\n"
                               "/backdrop/screen0/monitor0/workspace0/last-image\n"
                               "/backdrop/screen0/monitor0/workspace0/last-image-extra\n"
                               "/desktop-icons/style\n";
    QMap<QString, QString> stored;
    RecordingProcessRunner runner;
    runner.Responder = [&](const RecordingProcessRunner::Call& call) {
        const QStringList& a = call.Arguments;
        // A list call returns the listing. A set stores its last argument under the property path
        // at index 3, after -c, the channel and -p. Any other call is a read that returns the
        // stored value, so each read back matches what was just set.
        if (a.contains(QStringLiteral("-l")))
            return RecordingProcessRunner::Ok(listing);
        if (a.contains(QStringLiteral("-s")))
            stored[a[3]] = a.last();
        else
            return RecordingProcessRunner::Ok(stored.value(a[3]).toUtf8() + '\n');
        return RecordingProcessRunner::Ok();
    };
    DesktopXfceBackend backend(runner);
    ASSERT_TRUE(backend.SetWallpaper(Nasty, WallpaperMode::Stretch));

    const QString xq = QStringLiteral("xfconf-query");
    // The workspace count from xfwm4 is asked for, but the fake answers it with an empty line, so
    // the second workspace comes from the listing alone.
    Calls expected { { xq, { "-c", "xfce4-desktop", "-l" } },
        { xq, { "-c", "xfwm4", "-p", "/general/workspace_count" } } };
    // monitor0 has no background on workspace 1 yet: it gets one too.
    for (const char* base :
        { "/backdrop/screen0/monitorVirtual-1/workspace0", "/backdrop/screen0/monitorVirtual-1/workspace1",
            "/backdrop/screen0/monitor0/workspace0", "/backdrop/screen0/monitor0/workspace1" }) {
        const QString image = QString::fromLatin1(base) + "/last-image";
        // -n creates the property when it does not exist yet and -t gives its type; the picture
        // path goes in as one argument with nothing escaped.
        expected.push_back({ xq, { "-c", "xfce4-desktop", "-p", image, "-n", "-t", "string", "-s", Nasty } });
        // Stretch is style 3 here; Center is 1 and Tile 2 in the loop below.
        expected.push_back({ xq,
            { "-c", "xfce4-desktop", "-p", QString::fromLatin1(base) + "/image-style", "-n", "-t", "int",
                "-s", "3" } });
        // Each base is read back right after it is set, before the next base is touched.
        expected.push_back({ xq, { "-c", "xfce4-desktop", "-p", image } });
    }
    ExpectCalls(runner.Calls(), expected);

    for (const auto& [mode, style] : { std::pair { WallpaperMode::Center, "1" }, { WallpaperMode::Tile, "2" },
             { WallpaperMode::Keep, "" } }) {
        RecordingProcessRunner again;
        // The copied responder still holds the stored map by reference, so read backs keep
        // matching.
        again.Responder = runner.Responder;
        ASSERT_TRUE(DesktopXfceBackend(again).SetWallpaper(Plain, mode));
        QStringList styles;
        for (const auto& call : again.Calls()) {
            if (call.Arguments.contains(QStringLiteral("int")))
                styles << call.Arguments.last();
        }
        // Each of the four bases gets the style, joined as for example "1,1,1,1"; Keep writes no
        // image-style at all, which leaves an empty list.
        EXPECT_EQ(styles.join(u','),
            QString::fromLatin1(style).isEmpty() ? QString() : QStringLiteral("%1,%1,%1,%1").arg(style));
    }
}

TEST(DesktopCommands, XfceBeforeXfdesktopWroteAnythingSetsTheConnectedMonitors)
{
    // The first log-in: xfdesktop has no backdrop properties yet. The
    // picture goes to every connected monitor's first workspace of screen0,
    // where xfdesktop looks when it comes up.
    QMap<QString, QString> stored;
    RecordingProcessRunner runner;
    runner.Responder = [&](const RecordingProcessRunner::Call& call) {
        const QStringList& a = call.Arguments;
        if (a.contains(QStringLiteral("-l")))
            return RecordingProcessRunner::Ok("/desktop-icons/style\n");
        if (a.contains(QStringLiteral("/general/workspace_count")))
            return ProcessResult {}; // no xfwm4 settings yet either
        if (a.contains(QStringLiteral("-s")))
            stored[a[3]] = a.last();
        else
            return RecordingProcessRunner::Ok(stored.value(a[3]).toUtf8() + '\n');
        return RecordingProcessRunner::Ok();
    };
    // Stands in for the connected monitors the backend falls back on when the listing has no
    // backdrop; only the names show up in the property paths checked below.
    const auto monitors = [] {
        return std::vector<DesktopMonitor> { { "HDMI-1", QRect(0, 0, 800, 600) },
            { "DP-2", QRect(800, 0, 800, 600) } };
    };
    // With no listing and no workspace count, each monitor gets monitor<name>/workspace0 of
    // screen0.
    ASSERT_TRUE(DesktopXfceBackend(runner, monitors).SetWallpaper(Plain, WallpaperMode::Center));
    EXPECT_EQ(stored.value("/backdrop/screen0/monitorHDMI-1/workspace0/last-image"), Plain);
    EXPECT_EQ(stored.value("/backdrop/screen0/monitorDP-2/workspace0/last-image"), Plain);
    EXPECT_EQ(stored.value("/backdrop/screen0/monitorDP-2/workspace0/image-style"), "1");
}

TEST(DesktopCommands, XfceWithoutBackdropsOrStoredValueFails)
{
    // No backdrop property and no monitor known: nowhere to put the picture.
    RecordingProcessRunner empty;
    empty.Responder
        = [](const RecordingProcessRunner::Call&) { return RecordingProcessRunner::Ok("/other/x\n"); };
    // No backdrop property in the listing and no monitor callback given.
    EXPECT_FALSE(DesktopXfceBackend(empty).SetWallpaper(Plain, WallpaperMode::Center));
    // The backend gives up right after the listing and the workspace count, without attempting any
    // set.
    EXPECT_EQ(empty.Calls().size(), 2u) << "the listing and the workspace count";

    // The value read back is not the picture: the channel did not take it.
    RecordingProcessRunner stale;
    // Every read returns /old.jpg, never the picture that was set.
    stale.Responder = [](const RecordingProcessRunner::Call& call) {
        if (call.Arguments.contains(QStringLiteral("-l")))
            return RecordingProcessRunner::Ok("/backdrop/screen0/monitor0/workspace0/last-image\n");
        return RecordingProcessRunner::Ok("/old.jpg\n");
    };
    EXPECT_FALSE(DesktopXfceBackend(stale).SetWallpaper(Plain, WallpaperMode::Center));
}

TEST(DesktopCommands, KdeRunsAnEscapedScriptThroughQdbusOrGdbus)
{
    // The script embeds the picture as a file URI inside a double-quoted script string, so the
    // nasty path brings no $( or single quote into it.
    const QString script = DesktopKdeBackend::Script(Nasty, WallpaperMode::Tile);
    EXPECT_TRUE(script.contains(QStringLiteral("var image = \"") + NastyUri + QStringLiteral("\";\n")));
    // FillMode values as the script writes them: Tile 3, Center 6, Stretch 0; Keep writes no
    // FillMode line.
    EXPECT_TRUE(script.contains(QStringLiteral("d.writeConfig(\"FillMode\", 3);")));
    EXPECT_FALSE(script.contains(QStringLiteral("$(")));
    EXPECT_FALSE(script.contains(u'\''));
    EXPECT_TRUE(
        DesktopKdeBackend::Script(Plain, WallpaperMode::Center).contains(QStringLiteral("\"FillMode\", 6)")));
    EXPECT_TRUE(DesktopKdeBackend::Script(Plain, WallpaperMode::Stretch)
                    .contains(QStringLiteral("\"FillMode\", 0)")));
    EXPECT_FALSE(DesktopKdeBackend::Script(Plain, WallpaperMode::Keep).contains(QStringLiteral("FillMode")));

    RecordingProcessRunner withQdbus;
    // Programs named here count as absent. With the two Qt 6 names missing, qdbus is the first one
    // found and is the only call recorded.
    withQdbus.MissingPrograms = QStringList { "qdbus6", "qdbus-qt6" };
    ASSERT_TRUE(DesktopKdeBackend(withQdbus).SetWallpaper(Nasty, WallpaperMode::Tile));
    // The script is passed unquoted as one argument after the service, object path and method.
    ExpectCalls(withQdbus.Calls(),
        { { "qdbus",
            { "org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell.evaluateScript", script } } });

    RecordingProcessRunner withGdbus;
    // With every qdbus name absent the backend falls back to gdbus, whose arguments are checked
    // below.
    withGdbus.MissingPrograms = QStringList { "qdbus6", "qdbus-qt6", "qdbus", "qdbus-qt5" };
    ASSERT_TRUE(DesktopKdeBackend(withGdbus).SetWallpaper(Nasty, WallpaperMode::Tile));
    ASSERT_EQ(withGdbus.Calls().size(), 1u);
    const QStringList args = withGdbus.Calls()[0].Arguments;
    EXPECT_EQ(args.mid(0, 8),
        QStringList({ "call", "--session", "--dest", "org.kde.plasmashell", "--object-path", "/PlasmaShell",
            "--method", "org.kde.PlasmaShell.evaluateScript" }));
    // Eight fixed arguments, with the script as the ninth.
    EXPECT_EQ(args.size(), 9);
    // gdbus takes the script as GVariant text; parsing it back must give the exact script, nasty
    // URI included.
    EXPECT_EQ(DesktopText::ParseGVariantString(args.last()), script);
}

TEST(DesktopCommands, LxqtPassesThePathAsOneArgument)
{
    const QString pcmanfm = QStringLiteral("pcmanfm-qt");
    // The path is joined to --set-wallpaper= into a single argument with no quoting, and Keep
    // passes no --wallpaper-mode.
    const std::pair<WallpaperMode, QStringList> cases[] = {
        { WallpaperMode::Center, { "--set-wallpaper=" + Nasty, "--wallpaper-mode=center" } },
        { WallpaperMode::Tile, { "--set-wallpaper=" + Nasty, "--wallpaper-mode=tile" } },
        { WallpaperMode::Stretch, { "--set-wallpaper=" + Nasty, "--wallpaper-mode=stretch" } },
        { WallpaperMode::Keep, { "--set-wallpaper=" + Nasty } },
    };
    for (const auto& [mode, arguments] : cases) {
        RecordingProcessRunner runner;
        // A runner with no responder lets every call succeed.
        EXPECT_TRUE(DesktopLxqtBackend(runner).SetWallpaper(Nasty, mode));
        ExpectCalls(runner.Calls(), { { pcmanfm, arguments } });
    }
    RecordingProcessRunner failing;
    failing.Responder = [](const RecordingProcessRunner::Call&) { return ProcessResult {}; };
    // A failed pcmanfm-qt run must make SetWallpaper fail.
    EXPECT_FALSE(DesktopLxqtBackend(failing).SetWallpaper(Plain, WallpaperMode::Center));
}

TEST(DesktopCommands, SwayQuotesPlainPathsForItsParserAndWordExpansion)
{
    // Keep is sent as fill.
    const std::pair<WallpaperMode, QString> modes[] = {
        { WallpaperMode::Center, "center" },
        { WallpaperMode::Tile, "tile" },
        { WallpaperMode::Stretch, "stretch" },
        { WallpaperMode::Keep, "fill" },
    };
    // Semicolon, parentheses, ampersand, star, comma, single spaces and é all pass straight
    // through.
    const QString spaced = QString::fromUtf8("/pics/my beach; (1) & *, \xc3\xa9.jpg");
    for (const auto& [mode, word] : modes) {
        RecordingProcessRunner runner;
        DesktopSwayBackend backend(runner, {});
        EXPECT_TRUE(backend.SetWallpaper(spaced, mode));
        // The path is wrapped in single quotes inside double quotes, all in one argument after
        // "output", "*" and "bg".
        ExpectCalls(runner.Calls(), { { "swaymsg", { "output", "*", "bg", "\"'" + spaced + "'\"", word } } });
    }
    // PathArgument refuses any path with a single or double quote, $, a backquote, a backslash,
    // two spaces in a row or a newline.
    for (const char* unsafe : { "/p/it's.bmp", "/p/\"q\".bmp", "/p/$(id).bmp", "/p/`id`.bmp", "/p/a\\b.bmp",
             "/p/a  b.bmp", "/p/a\nb.bmp", "/p/$HOME.bmp" })
        EXPECT_FALSE(DesktopSwayBackend::PathArgument(QString::fromLatin1(unsafe))) << unsafe;
}

TEST(DesktopCommands, SwayHandsAnUnsafePathOverThroughAPrivateLink)
{
    QTemporaryDir dir;
    // The name holds a single quote and $(, so PathArgument refuses it and SetWallpaper must go
    // through a link.
    const QString picture = dir.filePath(QStringLiteral("it's $(touch pwned).bmp"));
    QFile(picture).open(QIODevice::WriteOnly);
    const QString unsafeFolder = dir.filePath(QStringLiteral("it's"));
    const QString linkFolder = dir.filePath(QStringLiteral("links"));

    RecordingProcessRunner runner;
    // The two folders are candidates for the link. The first holds a quote itself and the test
    // expects it never to be created, so the link lands in the second.
    DesktopSwayBackend backend(runner, { unsafeFolder, linkFolder });
    ASSERT_TRUE(backend.SetWallpaper(picture, WallpaperMode::Tile));
    ASSERT_EQ(runner.Calls().size(), 1u);
    const QString argument = runner.Calls()[0].Arguments.value(3);
    ASSERT_TRUE(argument.startsWith("\"'" + linkFolder + "/wallpaper-") && argument.endsWith(".bmp'\""))
        << argument.toStdString();
    // Strips the leading "' and the trailing '" to get the link's own path.
    const QString link = argument.mid(2, argument.size() - 4);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), picture);
    EXPECT_FALSE(QFileInfo::exists(unsafeFolder));

    // A second picture replaces the link instead of adding one.
    const QString other = dir.filePath(QStringLiteral("\"other\".bmp"));
    QFile(other).open(QIODevice::WriteOnly);
    ASSERT_TRUE(backend.SetWallpaper(other, WallpaperMode::Tile));
    // QDir::System is included so the symbolic link is counted; exactly one entry means the
    // earlier link was replaced.
    EXPECT_EQ(QDir(linkFolder).entryList(QDir::Files | QDir::System).size(), 1);

    RecordingProcessRunner nowhere;
    // With no folder to put a link in, SetWallpaper fails without running swaymsg.
    EXPECT_FALSE(DesktopSwayBackend(nowhere, {}).SetWallpaper(picture, WallpaperMode::Tile));
    EXPECT_TRUE(nowhere.Calls().empty());
}
