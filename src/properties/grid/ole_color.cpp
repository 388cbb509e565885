/*
 * Converts between QColor and the stored colour value: plain values unpack from their low three
 * bytes, and system references are looked up in the palette at draw time.
 */
#include "properties/grid/ole_color.h"

namespace GridColors {

OleColor FromQColor(const QColor& c)
{
    return Rgb(c.red(), c.green(), c.blue());
}

QColor Resolve(OleColor c, const QPalette& palette)
{
    if (!IsSystemColor(c))
        return QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff),
            static_cast<int>((c >> 16) & 0xff));
    // The indexes match the header's system colour constants; any other index draws as window
    // text.
    switch (c & 0xff) {
    case 5:
        return palette.color(QPalette::Base);
    case 8:
        return palette.color(QPalette::Text);
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 15:
        return palette.color(QPalette::Button);
    case 18:
        return palette.color(QPalette::ButtonText);
    default:
        return palette.color(QPalette::WindowText);
    }
}

} // namespace GridColors
