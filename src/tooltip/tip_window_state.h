// What a balloon tip window has been told: the state it draws and behaves by.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <optional>

// How the one tool of a tip window behaves.
namespace ToolFlags {
constexpr int IdIsWindow = 0x0001; // the tool is the whole parent window
constexpr int CenterTip = 0x0002; // the tail points at the middle of the tool or the point
constexpr int Subclass = 0x0010; // the tip watches the parent's mouse itself (hover mode)
constexpr int Track = 0x0020; // the tip shows only on demand at a given point
constexpr int Transparent = 0x0100; // mouse clicks pass through the tip
} // namespace ToolFlags

// The tool flags for the two behaviour properties of the balloon object.
int ToolFlagsFor(bool centered, bool popupOnDemand);

// The icons a title can carry.
namespace TipIcon {
constexpr int None = 0;
constexpr int Information = 1;
constexpr int Warning = 2;
constexpr int Error = 3;
} // namespace TipIcon

struct TipWindowState {
    bool balloon = false; // balloon shape with a tail; else a plain rectangle
    int toolFlags = 0;
    QString tipText;
    int icon = TipIcon::None;
    QString title;
    // Unset colours leave the desktop's tooltip colours in place.
    std::optional<QColor> textColor;
    std::optional<QColor> backColor;
    int visibleTimeMs = 5000; // how long a hover tip stays up
    int delayTimeMs = 500; // how long the mouse must rest before a hover tip shows
    QPoint trackPoint; // screen position the tail points at in tracking mode
    bool trackActive = false;

    bool HoverMode() const { return !(toolFlags & ToolFlags::Track); }
};
