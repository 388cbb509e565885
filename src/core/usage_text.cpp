#include "core/usage_text.h"

#include "core/app_texts.h"

// BDC_VERSION comes from the project's version in the build.
namespace UsageText {

QString Help(const QString& program)
{
    return QStringLiteral("Usage: %1 [OPTION | /s | noshow]\n"
                          "Keeps the desktop wallpaper changing from your picture folder and shows\n"
                          "your pictures as a slideshow.\n"
                          "\n"
                          "Start modes:\n"
                          "  (nothing)      open the main window\n"
                          "  /s             start the full-screen slideshow (as a screen saver)\n"
                          "  noshow         log-on step: set the next selected picture as wallpaper\n"
                          "                 and end; any other argument does the same\n"
                          "\n"
                          "Options:\n"
                          "  --next         set the next selected picture as wallpaper now and end\n"
                          "  --tray         show a tray icon and change the wallpaper every\n"
                          "                 \"Rotate Every\" interval (Set to Wallpaper option menu);\n"
                          "                 a second --tray ends at once\n"
                          "  --help         print this help and end\n"
                          "  --version      print the name and version and end\n"
                          "\n"
                          "Files:\n"
                          "  Backdropcycle.ini   settings, in the application folder: the folder of the\n"
                          "                      executable when it holds Backdropcycle.ini and can be\n"
                          "                      written (a portable copy), else\n"
                          "                      $XDG_DATA_HOME/Backdropcycle/\n"
                          "  $XDG_CONFIG_HOME/Backdropcycle/registry.reg\n"
                          "                      per-user values: the current picture, the rotation\n"
                          "                      interval, the wallpaper and screen-saver records\n"
                          "  $XDG_CONFIG_HOME/autostart/Backdropcycle.desktop\n"
                          "                      the log-on start (noshow, or --tray while the\n"
                          "                      wallpaper rotates)\n"
                          "$XDG_CONFIG_HOME defaults to ~/.config, $XDG_DATA_HOME to ~/.local/share.\n")
        .arg(program);
}

QString Version()
{
    return AppTexts::Title + QStringLiteral(" ") + QStringLiteral(BDC_VERSION) + u'\n';
}

QString TryHelp(const QString& program)
{
    return QStringLiteral("Try '%1 --help' for more information.\n").arg(program);
}

} // namespace UsageText
