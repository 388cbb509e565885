/*
 * Builds the three texts the command line prints: the usage for --help, the name and version for
 * --version, and the hint shown after a usage error. Each function returns a whole text ending in
 * a newline, ready to be written out as it is, and Help and TryHelp put the name the user typed in
 * place of the one %1 marker with QString::arg. The help describes rules kept by
 * ParseStartArguments and DecideStartMode in start_mode.h, such as "/s" anywhere in the line and
 * any other bare argument counting as the log-on step, so a change to those rules needs a change
 * here too.
 */
#include "core/usage_text.h"

#include "core/app_texts.h"

// BDC_VERSION comes from the project's version in the build.
namespace UsageText {

// The usage promises exit statuses 0, 1 and 2 and the file places listed in it; those promises are
// kept by other code, so this text has to follow whenever that code changes.
QString Help(const QString& program)
{
    // Keep this literal free of any other percent-and-digit marker, because arg fills the
    // lowest-numbered marker it finds and a second one would change where the program name goes.
    return QStringLiteral("Usage: %1 [OPTION | --set FILE | /s | noshow]\n"
                          "Keeps the desktop wallpaper changing from your picture folder and shows\n"
                          "your pictures as a slideshow.\n"
                          "\n"
                          "Start modes:\n"
                          "  (nothing)      open the main window (or bring the open one to the front)\n"
                          "  /s             start the full-screen slideshow (as a screen saver)\n"
                          "  noshow         log-on step: set the next selected picture as wallpaper\n"
                          "                 and end; any other argument does the same\n"
                          "\n"
                          "Options:\n"
                          "  --next         set the next selected picture as wallpaper now and end\n"
                          "  --tray         show a tray icon and change the wallpaper every\n"
                          "                 \"Rotate Every\" interval (Set to Wallpaper option menu);\n"
                          "                 a second --tray ends at once\n"
                          "\n"
                          "Commands for the running tray (over the session bus, so its timer and menu\n"
                          "follow); without a tray, --next, --previous, --current and --set do the work\n"
                          "themselves and the others say that no tray runs:\n"
                          "  --next         (above)\n"
                          "  --previous     set the picture that was on the desktop before this one\n"
                          "  --pause        stop changing the wallpaper\n"
                          "  --resume       start changing it again\n"
                          "  --toggle-pause pause when running, resume when paused\n"
                          "  --current      print the full path of the picture on the desktop\n"
                          "  --set FILE     set this picture file (BMP, GIF or JPG) as wallpaper\n"
                          "  --skip         untick the picture on the desktop and set the next one\n"
                          "  --quit         end the tray\n"
                          "\n"
                          "  -h, --help     print this help and end\n"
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
                          "$XDG_CONFIG_HOME defaults to ~/.config, $XDG_DATA_HOME to ~/.local/share.\n"
                          "\n"
                          "Exit status: 0 when done, 1 when nothing could be done (the reason is\n"
                          "printed), 2 for a command line that cannot be understood.\n")
        .arg(program);
}

QString Version()
{
    // QStringLiteral needs a literal at compile time, so the build has to define BDC_VERSION as a
    // string; without it this line does not compile. The closing newline matches the other texts.
    return AppTexts::Title + QStringLiteral(" ") + QStringLiteral(BDC_VERSION) + u'\n';
}

QString TryHelp(const QString& program)
{
    // For a program typed as "bdc" this gives "Try 'bdc --help' for more information." on a line
    // of its own; it follows a command line that cannot be understood, which the help text says
    // ends with status 2.
    return QStringLiteral("Try '%1 --help' for more information.\n").arg(program);
}

} // namespace UsageText
