#include "mainwindow/app_icon.h"

namespace AppIcon {

QIcon Icon()
{
    // Pictures rendered from the launcher's SVG icon (tools/make-icons.sh), so
    // that no SVG plugin is needed at run time.
    QIcon icon;
    for (const int size : { 32, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/backdropcycle-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace AppIcon
