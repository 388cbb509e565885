/*
 * Holds the fixed table of wallpaper styles and looks it up three ways: by item name for the
 * record's values, by the pair of values for the placement, and by placement for the cached
 * bitmap's name.
 */
#include "display/wallpaper_style.h"

const std::vector<WallpaperStyleRow>& WallpaperStyles()
{
    // "1", not "0", is the style value of both Center and Tile; the newer
    // styles carry the numbers desktops of their kind use for them.
    static const std::vector<WallpaperStyleRow> rows {
        { QStringLiteral("Center"), { QStringLiteral("0"), QStringLiteral("1") }, WallpaperMode::Center },
        { QStringLiteral("Tile"), { QStringLiteral("1"), QStringLiteral("1") }, WallpaperMode::Tile },
        { QStringLiteral("Stretch"), { QStringLiteral("0"), QStringLiteral("2") }, WallpaperMode::Stretch },
        { QStringLiteral("Fill"), { QStringLiteral("0"), QStringLiteral("10") }, WallpaperMode::Fill },
        { QStringLiteral("Fit"), { QStringLiteral("0"), QStringLiteral("6") }, WallpaperMode::Fit },
        { QStringLiteral("Span"), { QStringLiteral("0"), QStringLiteral("22") }, WallpaperMode::Span },
    };
    return rows;
}

WallpaperStyleValues StyleValuesFor(const QString& styleItem)
{
    // The first exact match wins; an unknown item gives two empty texts, which ModeFor then maps
    // to Keep.
    for (const WallpaperStyleRow& row : WallpaperStyles())
        if (row.item == styleItem)
            return row.values;
    return {};
}

WallpaperMode ModeFor(const QString& tile, const QString& style)
{
    // Both values must match, so ("0","1") is Center and ("1","1") is Tile.
    for (const WallpaperStyleRow& row : WallpaperStyles())
        if (row.values.tile == tile && row.values.style == style)
            return row.mode;
    return WallpaperMode::Keep;
}

QString CachedBitmapName(const QString& baseName, WallpaperMode mode, QSize madeFor)
{
    QString style = QStringLiteral("Full");
    // Keep matches no row, so its bitmap is named Full.
    for (const WallpaperStyleRow& row : WallpaperStyles())
        if (row.mode == mode)
            style = row.item;
    QString name = baseName + u'.' + style;
    // A size is added only when both sides are positive: Span at 3200x1080 gives
    // beach.Span-3200x1080.BMP.
    if (madeFor.isValid() && !madeFor.isEmpty())
        name += QStringLiteral("-%1x%2").arg(madeFor.width()).arg(madeFor.height());
    return name + QStringLiteral(".BMP");
}
