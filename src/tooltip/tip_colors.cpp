#include "tooltip/tip_colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
QPalette::ColorRole RoleOfSystemColor(std::uint32_t index)
{
    // The desktop colour indexes that have a clear palette counterpart.
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 8: // window text
        return QPalette::Text;
    case 9: // caption text
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 13: // highlight
        return QPalette::Highlight;
    case 15: // button face
        return QPalette::Button;
    case 16: // button shadow
        return QPalette::Dark;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 24: // tooltip background
        return QPalette::ToolTipBase;
    default: // 23 is the tooltip text
        return QPalette::ToolTipText;
    }
}
} // namespace

QColor ColorFromValue(std::uint32_t value)
{
    if (value & 0x80000000u)
        return QGuiApplication::palette().color(QPalette::Active, RoleOfSystemColor(value & 0xFFu));
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
        static_cast<int>((value >> 16) & 0xFF));
}
