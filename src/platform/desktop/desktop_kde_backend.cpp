/*
 * Sets the KDE Plasma wallpaper by building JavaScript for the shell's evaluateScript method and
 * running it through a qdbus program or gdbus. Script writes the image plugin's Image and FillMode
 * into every desktop containment, choosing a picture by screen number where one is given. Monitors
 * runs a second script that prints each screen's geometry, which ParseScreens turns into sorted
 * monitors. A spanned SetWallpaper with a span folder and several screens hands the picture and
 * screens to SpannedPicture::ShowSpanParts, whose parts reach SetWallpapers stretched.
 */
#include "platform/desktop/desktop_kde_backend.h"

#include "platform/desktop/desktop_text_encoding.h"
#include "platform/desktop/spanned_picture.h"
#include "platform/system/process_runner.h"

#include <QFileInfo>

namespace {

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
    case WallpaperMode::Fit:
        return 1; // PreserveAspectFit
    case WallpaperMode::Fill:
    case WallpaperMode::Span: // one monitor; more are given their parts (SetWallpaper)
        return 2; // PreserveAspectCrop
    case WallpaperMode::Keep:
        break;
    }
    // Only Keep gets here, and Script writes no FillMode for Keep, so -1 never reaches the shell.
    return -1;
}

} // namespace

QString DesktopKdeBackend::Script(const QString& absolutePath, WallpaperMode mode)
{
    // The monitor name is empty, so toInt fails and no images entry is written; every containment
    // takes this picture as the fallback.
    return Script({ { {}, absolutePath } }, mode);
}

QString DesktopKdeBackend::Script(const std::vector<MonitorPicture>& pictures, WallpaperMode mode)
{
    QString images;
    for (const MonitorPicture& picture : pictures) {
        bool isScreen = false;
        const int screen = picture.monitor.name.toInt(&isScreen);
        if (isScreen)
            images += QStringLiteral("images[%1] = %2;\n")
                          .arg(screen)
                          .arg(DesktopText::JavaScriptString(
                              DesktopText::FileUri(QFileInfo(picture.imagePath).absoluteFilePath())));
    }
    // An empty list gives the empty string literal as fallback; SetWallpapers refuses an empty
    // list before building a script.
    const QString first = pictures.empty() ? QStringLiteral("\"\"")
                                           : DesktopText::JavaScriptString(DesktopText::FileUri(
                                               QFileInfo(pictures.front().imagePath).absoluteFilePath()));
    QString script = QStringLiteral("var image = %1;\n"
                                    "var images = {};\n")
                         .arg(first)
        + images
        + QStringLiteral("var all = desktops();\n"
                         "for (var i = 0; i < all.length; i++) {\n"
                         "    var d = all[i];\n"
                         "    var picture = images.hasOwnProperty(d.screen) ? images[d.screen] : image;\n"
                         "    d.wallpaperPlugin = \"org.kde.image\";\n"
                         "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
                         "    d.writeConfig(\"Image\", picture);\n");
    // With Keep each containment keeps the FillMode it already has.
    if (mode != WallpaperMode::Keep)
        script += QStringLiteral("    d.writeConfig(\"FillMode\", %1);\n").arg(FillMode(mode));
    script += QStringLiteral("}\n");
    return script;
}

QString DesktopKdeBackend::ScreensScript()
{
    // Screens are numbered 0 to screenCount-1, the same numbers the set script compares with
    // d.screen.
    return QStringLiteral("var lines = [];\n"
                          "for (var i = 0; i < screenCount; i++) {\n"
                          "    var g = screenGeometry(i);\n"
                          "    lines.push([i, g.x, g.y, g.width, g.height].join(\" \"));\n"
                          "}\n"
                          "print(lines.join(\"\\n\"));\n");
}

std::vector<DesktopMonitor> DesktopKdeBackend::ParseScreens(const QByteArray& printed)
{
    QString text = QString::fromUtf8(printed).trimmed();
    // gdbus prints the answer as a GVariant tuple: ('...',)
    if (text.startsWith(u'(') && text.endsWith(QLatin1String(",)"))) {
        const std::optional<QString> inner = DesktopText::ParseGVariantString(text.mid(1, text.size() - 3));
        if (!inner)
            return {};
        text = *inner;
    }
    std::vector<DesktopMonitor> monitors;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        // simplified collapses runs of whitespace, so a well-formed line splits into exactly five
        // fields.
        const QStringList fields = line.simplified().split(u' ');
        bool ok = fields.size() == 5;
        int numbers[5] = {};
        for (int i = 0; ok && i < 5; ++i)
            numbers[i] = fields.at(i).toInt(&ok);
        // One bad line or a non-positive size drops the whole list, so pictures are never matched
        // to only some of the screens.
        if (!ok || numbers[3] <= 0 || numbers[4] <= 0)
            return {};
        monitors.push_back(
            { QString::number(numbers[0]), QRect(numbers[1], numbers[2], numbers[3], numbers[4]) });
    }
    SortMonitors(monitors);
    return monitors;
}

std::optional<QByteArray> DesktopKdeBackend::Evaluate(const QString& script)
{
    // qdbus hands its arguments over as they are; it has had several names.
    for (const QString& qdbus : { QStringLiteral("qdbus6"), QStringLiteral("qdbus-qt6"),
             QStringLiteral("qdbus"), QStringLiteral("qdbus-qt5") }) {
        // Only the first qdbus found is tried; if its call fails there is no fall back to gdbus.
        if (m_runner.HasProgram(qdbus)) {
            const ProcessResult result = m_runner.Run(qdbus, { Service, ObjectPath, Method, script });
            return result.Succeeded() ? std::optional(result.StdOut) : std::nullopt;
        }
    }
    // gdbus parses each argument as GVariant text, so the script goes in as a string literal.
    const ProcessResult result = m_runner.Run(QStringLiteral("gdbus"),
        { QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"), Service,
            QStringLiteral("--object-path"), ObjectPath, QStringLiteral("--method"), Method,
            DesktopText::GVariantString(script) });
    return result.Succeeded() ? std::optional(result.StdOut) : std::nullopt;
}

bool DesktopKdeBackend::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    // Plasma has no spanned placement: each screen gets its part of the
    // picture filled over all of them, at the screen's own size.
    if (mode == WallpaperMode::Span && !m_spanFolder.isEmpty()) {
        // With one screen or none, the picture goes through Script, where Span becomes
        // PreserveAspectCrop.
        if (const std::vector<DesktopMonitor> screens = Monitors(); screens.size() > 1)
            return SpannedPicture::ShowSpanParts(
                imagePath, screens, m_spanFolder, [this](const std::vector<MonitorPicture>& parts) {
                    // Each part already has its screen's size, so Stretch shows it without further
                    // scaling of its shape.
                    return SetWallpapers(parts, WallpaperMode::Stretch);
                });
    }
    return Evaluate(Script(QFileInfo(imagePath).absoluteFilePath(), mode)).has_value();
}

std::vector<DesktopMonitor> DesktopKdeBackend::Monitors()
{
    // Each call runs a process and asks the shell again; nothing is cached.
    const std::optional<QByteArray> printed = Evaluate(ScreensScript());
    return printed ? ParseScreens(*printed) : std::vector<DesktopMonitor>();
}

bool DesktopKdeBackend::SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode)
{
    // An empty list returns false without starting any process.
    return !pictures.empty() && Evaluate(Script(pictures, mode)).has_value();
}
