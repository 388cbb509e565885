// The GSettings back end against the real gsettings tool, on its key-file
// back end so that no session bus is needed.
#include "desktop_gsettings_backend.h"
#include "desktop_text_encoding.h"
#include "process_runner.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts from the caller's own environment so gsettings still finds its schemas. It then points
// GSETTINGS_BACKEND at the given back end and XDG_CONFIG_HOME at the test's directory, so the
// keyfile back end writes glib-2.0/settings/keyfile there rather than into the user's settings.
QProcessEnvironment GSettingsEnvironment(const QString& configHome, const QString& backend)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), backend);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    return env;
}

// Returns the trimmed text gsettings prints for one key of the background schema. That text is in
// GVariant form, so a string comes back quoted, as 'stretched'. The exit status is not checked, so
// a failed read shows up as a mismatch in the comparison.
QString Get(SystemProcessRunner& runner, const QString& key)
{
    const ProcessResult result
        = runner.Run(QStringLiteral("gsettings"), { "get", "org.gnome.desktop.background", key });
    return QString::fromUtf8(result.StdOut).trimmed();
}

} // namespace

TEST(DesktopGSettingsReal, GnomeTakesANastyPathInBothStyles)
{
    QTemporaryDir home;
    SystemProcessRunner runner(GSettingsEnvironment(home.path(), QStringLiteral("keyfile")));
    if (!runner.HasProgram(QStringLiteral("gsettings"))
        || !runner.Run(QStringLiteral("gsettings"), { "list-keys", "org.gnome.desktop.background" })
                .Succeeded())
        GTEST_SKIP() << "gsettings with the org.gnome.desktop.background schema is not installed";

    // The file name holds quotes, a command substitution, non-ASCII bytes and a backslash, and
    // both URI keys must hold exactly what FileUri makes of it.
    const QString picture = home.filePath(QString::fromUtf8("it's \"q\" $(touch pwned) \xc3\xa9 \\.bmp"));
    DesktopGSettingsBackend backend(runner, GSettingsDesktop::Gnome());
    ASSERT_TRUE(backend.SetWallpaper(picture, WallpaperMode::Stretch));

    const QString uri = DesktopText::FileUri(picture);
    EXPECT_EQ(DesktopText::ParseGVariantString(Get(runner, "picture-uri")), uri);
    EXPECT_EQ(DesktopText::ParseGVariantString(Get(runner, "picture-uri-dark")), uri);
    EXPECT_EQ(Get(runner, "picture-options"), QStringLiteral("'stretched'"));
    EXPECT_TRUE(QFileInfo::exists(home.filePath("glib-2.0/settings/keyfile")));

    // Keep changes only the picture, so picture-options still holds the value Stretch set; Tile
    // then maps to 'wallpaper'.
    ASSERT_TRUE(backend.SetWallpaper(home.filePath("b.bmp"), WallpaperMode::Keep));
    EXPECT_EQ(Get(runner, "picture-options"), QStringLiteral("'stretched'"));
    ASSERT_TRUE(backend.SetWallpaper(home.filePath("b.bmp"), WallpaperMode::Tile));
    EXPECT_EQ(Get(runner, "picture-options"), QStringLiteral("'wallpaper'"));
}

TEST(DesktopGSettingsReal, AStoreThatKeepsNothingIsAFailure)
{
    QTemporaryDir home;
    // The memory back end forgets every value when gsettings exits, just as
    // dconf does without a session bus, and gsettings still answers success.
    SystemProcessRunner runner(GSettingsEnvironment(home.path(), QStringLiteral("memory")));
    if (!runner.HasProgram(QStringLiteral("gsettings"))
        || !runner.Run(QStringLiteral("gsettings"), { "list-keys", "org.gnome.desktop.background" })
                .Succeeded())
        GTEST_SKIP() << "gsettings with the org.gnome.desktop.background schema is not installed";
    // gsettings exits with success here, so the false result shows SetWallpaper must judge by more
    // than the exit status.
    EXPECT_FALSE(DesktopGSettingsBackend(runner, GSettingsDesktop::Gnome())
                     .SetWallpaper(home.filePath("a.bmp"), WallpaperMode::Center));
    // A desktop whose schema is missing fails the same way.
    EXPECT_FALSE(DesktopGSettingsBackend(runner, GSettingsDesktop::Mate())
                     .SetWallpaper(home.filePath("a.bmp"), WallpaperMode::Center));
}
