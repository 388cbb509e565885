// The "Wallpaper Style" items: the desktop record's values for each, the
// placement the desktop is asked for, and how the cached bitmap is named.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <QSize>
#include <QString>
#include <vector>

// The desktop values written with the wallpaper for a "Wallpaper Style" item.
struct WallpaperStyleValues {
    QString tile;
    QString style;
};

struct WallpaperStyleRow {
    QString item;
    WallpaperStyleValues values;
    WallpaperMode mode;
};

// Every style a "Wallpaper Style" item can name, in the order the installed
// settings file offers them.
const std::vector<WallpaperStyleRow>& WallpaperStyles();

// The record's values for an item; empty texts for an item that is not a
// style (the comparison is exact and case-sensitive).
WallpaperStyleValues StyleValuesFor(const QString& styleItem);

// The placement that a record's values ask for; Keep for any pair that is no
// style's.
WallpaperMode ModeFor(const QString& tile, const QString& style);

// The name of a picture's cached bitmap: the picture's base name, the style
// and the size it was made for ("beach.Fill-1920x1080.BMP"), or only the
// style when it is kept at its own size ("beach.Tile.BMP"; "beach.Full.BMP"
// for a record that names no style). A change of screen or style is then a
// bitmap of its own.
QString CachedBitmapName(const QString& baseName, WallpaperMode mode, QSize madeFor);
