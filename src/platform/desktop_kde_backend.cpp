/*
 * Sets the Plasma wallpaper by building a JavaScript snippet and sending it to plasmashell's
 * evaluateScript method with a command-line D-Bus client. Script gives every desktop the image
 * plugin, writes the picture's file URI as its Image and, unless the mode is Keep, writes a
 * FillMode too. SetWallpaper uses the first qdbus name the runner finds and falls back to gdbus,
 * which needs the script wrapped as GVariant text. The result is only whether the client run
 * succeeded.
 */
#include "platform/desktop_kde_backend.h"

#include "platform/desktop_text_encoding.h"
#include "platform/process_runner.h"

#include <QFileInfo>

namespace {

// Both D-Bus clients get these same three names for the shell's script evaluator.
const QString Service = QStringLiteral("org.kde.plasmashell");
const QString ObjectPath = QStringLiteral("/PlasmaShell");
const QString Method = QStringLiteral("org.kde.PlasmaShell.evaluateScript");

// The image plugin's FillMode is a Qt Quick Image fill mode.
int FillMode(WallpaperMode mode)
{
    switch (mode) {
    case WallpaperMode::Center:
        return 6; // Pad
    case WallpaperMode::Tile:
        return 3; // Tile
    case WallpaperMode::Stretch:
        return 0; // Stretch
    case WallpaperMode::Keep:
        break;
    }
    // Keep gives -1, but Script asks for a fill mode only when the mode is not Keep, so -1 never
    // reaches a script.
    return -1;
}

} // namespace

QString DesktopKdeBackend::Script(const QString& absolutePath, WallpaperMode mode)
{
    // The loop body is left open here so that the optional FillMode line can join it before the
    // closing brace.
    QString script
        = QStringLiteral("var image = %1;\n"
                         "var all = desktops();\n"
                         "for (var i = 0; i < all.length; i++) {\n"
                         "    var d = all[i];\n"
                         "    d.wallpaperPlugin = \"org.kde.image\";\n"
                         "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
                         "    d.writeConfig(\"Image\", image);\n")
              .arg(DesktopText::JavaScriptString(DesktopText::FileUri(absolutePath)));
    // For Tile, each loop pass also runs d.writeConfig("FillMode", 3).
    if (mode != WallpaperMode::Keep)
        script += QStringLiteral("    d.writeConfig(\"FillMode\", %1);\n").arg(FillMode(mode));
    script += QStringLiteral("}\n");
    return script;
}

bool DesktopKdeBackend::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    // A file URI needs an absolute path; a relative one would not name the file for plasmashell.
    const QString script = Script(QFileInfo(imagePath).absoluteFilePath(), mode);
    // qdbus hands its arguments over as they are; it has had several names.
    for (const QString& qdbus : { QStringLiteral("qdbus6"), QStringLiteral("qdbus-qt6"),
             QStringLiteral("qdbus"), QStringLiteral("qdbus-qt5") }) {
        // Only the first client found is run; if it fails, false is returned without trying gdbus.
        if (m_runner.HasProgram(qdbus))
            return m_runner.Run(qdbus, { Service, ObjectPath, Method, script }).Succeeded();
    }
    // gdbus parses each argument as GVariant text, so the script goes in as a string literal.
    return m_runner
        .Run(QStringLiteral("gdbus"),
            { QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"), Service,
                QStringLiteral("--object-path"), ObjectPath, QStringLiteral("--method"), Method,
                DesktopText::GVariantString(script) })
        .Succeeded();
}
