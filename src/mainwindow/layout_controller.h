// Places the main window's controls: the layout numbers in twips turned into
// pixels at the window's screen, the captions measured at its font, and the
// splitter dragged and clamped.
#pragma once

#include "display/main_layout.h"

#include <QSize>
#include <functional>

class QEvent;
struct MainControls;
struct MainWindowState;

class LayoutController {
public:
    // redraw draws the previewed picture again after the preview moved.
    LayoutController(MainControls& controls, const MainWindowState& state, std::function<void()> redraw);

    double Dpi() const;
    // The room the captions need at this font, in twips.
    MainLayout::Metrics CaptionMetrics() const;
    // The smallest window at which the four buttons stand side by side.
    QSize MinimumSize() const;
    // A size in twips in pixels, no smaller than the window's minimum.
    QSize PixelSize(int widthTwips, int heightTwips) const;
    // The window's size in twips.
    int WidthTwips() const;
    int HeightTwips() const;

    // Works the geometry out from the window's outer size and places every
    // control; the caller draws the preview again.
    void Arrange();
    // The splitter bar was released: list and preview take its position.
    void ApplySplitter();
    // The handle's mouse events while it is dragged; true when consumed.
    bool SplitterEvent(QEvent* event);

    const MainLayout::Geometry& Geometry() const { return m_geometry; }

private:
    int OuterWidthTwips() const;
    void PlaceControls();

    MainControls& m_controls;
    const MainWindowState& m_state;
    std::function<void()> m_redraw;
    MainLayout::Geometry m_geometry;
};
