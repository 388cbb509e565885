// The main window's faces: the normal window at its stored size, the
// full-screen slideshow, the slideshow inside a window a screen-saver host
// made, and the animated show that grows the window from its centre.
#pragma once

#include "core/window_placement.h"

#include <QRect>
#include <QWidget>
#include <functional>

class QTimer;
class QVariantAnimation;
struct MainControls;

class WindowFaces {
public:
    // arrange runs a layout pass once the window has its new size.
    WindowFaces(MainControls& controls, std::function<void()> arrange);

    // The normal window at size (pixels, already no smaller than the
    // window's minimum), brought up with the animated show, centred in the
    // work area of the monitor under the pointer, frame included, and no
    // larger than that work area.
    void ShowNormal(const QSize& size);
    // Hides every control but the preview, drops the frame and fills the
    // screen; the layout pass that follows gives the preview the whole window.
    void EnterFullScreenLayout();
    // The preview alone, filling the window that the host made.
    void ShowInHostWindow(WId host);
    // Topmost from now on; shows (grows from the centre) or hides (shrinks
    // to it) over 400 ms, then repaints the window and the preview.
    void ShowAnimated(bool show);

    // The part of a window of this size that shows at a point of the
    // animation (0 nothing, 1 all): a rectangle around the centre, never
    // empty.
    static QRect RevealedPart(const QSize& size, double part);

private:
    void HideControlsForFullScreen();
    QMargins FrameMargins() const;
    WindowPlacement::Request PlacementRequest() const;
    void CheckFrame();

    MainControls& m_controls;
    QWidget& m_window;
    std::function<void()> m_arrange;
    QVariantAnimation* m_reveal = nullptr;
    QTimer* m_frameCheck = nullptr;
    int m_frameChecks = 0;
    QRect m_workArea;
    QSize m_wantedSize;
};
