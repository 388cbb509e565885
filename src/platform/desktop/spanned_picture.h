// One picture across all monitors, for desktops that take a single picture
// and span it over the whole desktop: every monitor's own picture is drawn
// into that monitor's part of it.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace SpannedPicture {

// The picture as large as the box around all monitors, each monitor's
// picture placed by the mode in its rectangle (moved with the box to 0,0),
// black outside the monitors. Null when a picture cannot be read.
QImage Compose(const std::vector<MonitorPicture>& pictures, WallpaperMode mode);

// One picture filled over the box around all monitors, its shape kept and
// the overflow cut evenly, as large as that box; each monitor shows the part
// under its rectangle (moved with the box to 0,0). Null when the picture
// cannot be read or there is no monitor.
QImage ComposeSpan(const QString& imagePath, const std::vector<DesktopMonitor>& monitors);

// Writes picture into folder under a name no earlier one had, so a desktop
// that keeps the last file it read sees the change; the path, empty when it
// could not be written.
QString Save(const QImage& picture, const QString& folder);

// Removes the spanned pictures in folder other than those in keep, once the
// desktop has taken them.
void RemoveOthers(const QString& folder, const QStringList& keep);

// Composes, saves and hands the spanned picture to show; once show took it,
// the older ones go, and when it did not, this one goes. True when shown.
bool Show(const std::vector<MonitorPicture>& pictures, WallpaperMode mode, const QString& folder,
    const std::function<bool(const QString& path)>& show);

// For desktops that show a picture per monitor but cannot span one: cuts the
// spanned picture (ComposeSpan) into each monitor's part, saves the parts
// and hands them to show, which places each unscaled on its monitor. Older
// parts go once show took these; these go when it did not. True when shown.
bool ShowSpanParts(const QString& imagePath, const std::vector<DesktopMonitor>& monitors,
    const QString& folder, const std::function<bool(const std::vector<MonitorPicture>& parts)>& show);

} // namespace SpannedPicture
