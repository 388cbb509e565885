// One picture across all monitors, for desktops that take a single picture
// and span it over the whole desktop: every monitor's own picture is drawn
// into that monitor's part of it.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace SpannedPicture {

// The picture as large as the box around all monitors, each monitor's
// picture placed by the mode in its rectangle (moved with the box to 0,0),
// black outside the monitors. Null when a picture cannot be read.
QImage Compose(const std::vector<MonitorPicture>& pictures, WallpaperMode mode);

// Writes picture into folder under a name no earlier one had, so a desktop
// that keeps the last file it read sees the change; the path, empty when it
// could not be written.
QString Save(const QImage& picture, const QString& folder);

// Removes the spanned pictures in folder other than keep, once the desktop
// has taken keep.
void RemoveOthers(const QString& folder, const QString& keep);

// Composes, saves and hands the spanned picture to show; once show took it,
// the older ones go, and when it did not, this one goes. True when shown.
bool Show(const std::vector<MonitorPicture>& pictures, WallpaperMode mode, const QString& folder,
    const std::function<bool(const QString& path)>& show);

} // namespace SpannedPicture
