// The GSettings back end against the real gsettings tool, on its key-file
// back end so that no session bus is needed.
#include "cannot_run.h"
#include "platform/desktop/desktop_gsettings_backend.h"
#include "platform/desktop/desktop_text_encoding.h"
#include "platform/system/process_runner.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the environment for each gsettings run: the whole system environment, with
// GSETTINGS_BACKEND choosing the store and XDG_CONFIG_HOME pointing the key-file store into the
// temporary folder given.
QProcessEnvironment GSettingsEnvironment(const QString& configHome, const QString& backend)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), backend);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    return env;
}

// Returns the key as gsettings prints it, a GVariant text literal such as 'stretched', with the
// newline trimmed. The exit status is not checked, so a failed read shows up as a mismatched
// value.
QString Get(SystemProcessRunner& runner, const QString& schema, const QString& key)
{
    const ProcessResult result = runner.Run(QStringLiteral("gsettings"), { "get", schema, key });
    return QString::fromUtf8(result.StdOut).trimmed();
}

// list-keys succeeds only when the schema is installed, so its exit status serves as a presence
// test.
bool HasSchema(SystemProcessRunner& runner, const QString& schema)
{
    return runner.Run(QStringLiteral("gsettings"), { "list-keys", schema }).Succeeded();
}

// Setup installs gsettings together with the three desktops' schemas, so
// only a machine without gsettings at all skips; a missing schema fails.
bool GSettingsInstalled()
{
    return SystemProcessRunner().HasProgram(QStringLiteral("gsettings"));
}

} // namespace

// Runs each desktop in turn. Each desktop gets its own temporary home, so one desktop's stored
// values can never satisfy another's checks.
TEST(DesktopGSettingsReal, EachDesktopTakesANastyPathAndItsModes)
{
    if (!GSettingsInstalled())
        BDC_CANNOT_RUN("gsettings is not installed");
    const GSettingsDesktop desktops[]
        = { GSettingsDesktop::Gnome(), GSettingsDesktop::Cinnamon(), GSettingsDesktop::Mate() };
    for (const GSettingsDesktop& desktop : desktops) {
        // Tags every failure with the desktop's name, because the loop repeats the same assertions
        // for each desktop.
        SCOPED_TRACE(desktop.Name.toStdString());
        QTemporaryDir home;
        SystemProcessRunner runner(GSettingsEnvironment(home.path(), QStringLiteral("keyfile")));
        // A missing schema is recorded as a failure, but the loop goes on to the remaining
        // desktops.
        if (!HasSchema(runner, desktop.Schema)) {
            ADD_FAILURE() << "the schema " << desktop.Schema.toStdString() << " is not installed";
            continue;
        }
        // The name holds quotes, shell command substitution, a backslash and multibyte UTF-8, and
        // all of it must reach the store unchanged. The file is never created, because only the
        // stored text is compared.
        const QString picture = home.filePath(QString::fromUtf8("it's \"q\" $(touch pwned) \xc3\xa9 \\.bmp"));
        // When PictureAsUri is set the desktop stores a file URI, otherwise the bare path.
        const QString stored = desktop.PictureAsUri ? DesktopText::FileUri(picture) : picture;
        DesktopGSettingsBackend backend(runner, desktop);
        ASSERT_TRUE(backend.SetWallpaper(picture, WallpaperMode::Stretch));
        // The stored value comes back as a GVariant literal, so it is parsed before it is compared
        // with the expected text.
        EXPECT_EQ(DesktopText::ParseGVariantString(Get(runner, desktop.Schema, desktop.PictureKey)), stored);
        for (const QString& key : desktop.ExtraPictureKeys)
            EXPECT_EQ(DesktopText::ParseGVariantString(Get(runner, desktop.Schema, key)), stored);
        EXPECT_EQ(Get(runner, desktop.Schema, desktop.OptionsKey), QStringLiteral("'stretched'"));
        // Proves that the key-file store wrote inside the temporary home.
        EXPECT_TRUE(QFileInfo::exists(home.filePath("glib-2.0/settings/keyfile")));

        // Keep changes only the picture and leaves the option from the previous call, so these
        // steps must run in this order for 'stretched' to be expected here.
        ASSERT_TRUE(backend.SetWallpaper(home.filePath("b.bmp"), WallpaperMode::Keep));
        EXPECT_EQ(Get(runner, desktop.Schema, desktop.OptionsKey), QStringLiteral("'stretched'"));
        // Tile is stored as 'wallpaper' and Center as 'centered'.
        ASSERT_TRUE(backend.SetWallpaper(home.filePath("b.bmp"), WallpaperMode::Tile));
        EXPECT_EQ(Get(runner, desktop.Schema, desktop.OptionsKey), QStringLiteral("'wallpaper'"));
        ASSERT_TRUE(backend.SetWallpaper(home.filePath("b.bmp"), WallpaperMode::Center));
        EXPECT_EQ(Get(runner, desktop.Schema, desktop.OptionsKey), QStringLiteral("'centered'"));
    }
}

TEST(DesktopGSettingsReal, AStoreThatKeepsNothingOrAMissingSchemaIsAFailure)
{
    if (!GSettingsInstalled())
        BDC_CANNOT_RUN("gsettings is not installed");
    QTemporaryDir home;
    // The memory back end forgets every value when gsettings exits, just as
    // dconf does without a session bus, and gsettings still answers success.
    SystemProcessRunner forgetful(GSettingsEnvironment(home.path(), QStringLiteral("memory")));
    // Asserting that the schema exists first means the false result below can only come from the
    // forgotten value.
    ASSERT_TRUE(HasSchema(forgetful, QStringLiteral("org.gnome.desktop.background")));
    // SetWallpaper reads the picture key back after setting it. The memory store has lost it by
    // then, so the call must report failure even though gsettings exited with success.
    EXPECT_FALSE(DesktopGSettingsBackend(forgetful, GSettingsDesktop::Gnome())
                     .SetWallpaper(home.filePath("a.bmp"), WallpaperMode::Center));

    SystemProcessRunner runner(GSettingsEnvironment(home.path(), QStringLiteral("keyfile")));
    // GNOME's description, with a schema name that no installation provides.
    GSettingsDesktop absent = GSettingsDesktop::Gnome();
    absent.Schema = QStringLiteral("org.example.no-such-background");
    EXPECT_FALSE(
        DesktopGSettingsBackend(runner, absent).SetWallpaper(home.filePath("a.bmp"), WallpaperMode::Center));
}
