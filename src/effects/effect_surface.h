// What the effect engine draws through: the source picture and the visible
// preview, seen as one pair of equally sized surfaces.
#pragma once

#include <QRgb>

// Thrown out of Yield or Pause by a surface whose transition has to end
// early; the engine catches it by name and shows the whole picture.
struct TransitionStopped { };

class EffectSurface {
public:
    virtual ~EffectSurface() = default;

    // Size in pixels of the surfaces (source and destination agree).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Copies the rectangle (x, y, w, h) of the source onto the same place of
    // the destination. Parts outside either surface are clipped away; a width
    // or height of zero or less copies nothing.
    virtual void Copy(int x, int y, int w, int h) = 0;

    // `count` single-pixel copies at (x, y), (x + dx, y + dy), ... in that
    // order: the same as calling Copy(.., 1, 1) for each, which is what this
    // does unless a surface can do it without a call per pixel.
    virtual void CopyPixelRun(int x, int y, int dx, int dy, int count)
    {
        for (int i = 0; i < count; ++i)
            Copy(x + i * dx, y + i * dy, 1, 1);
    }

    // A one-pixel solid line on the destination from (x1, y1) to (x2, y2).
    virtual void Line(int x1, int y1, int x2, int y2, QRgb colour) = 0;

    // Gives the message loop one turn.
    virtual void Yield() = 0;

    // `count` yields in a row, nothing drawn in between: the same as calling
    // Yield that often, which is what this does unless a surface can account
    // for them at once.
    virtual void Yields(int count)
    {
        for (int i = 0; i < count; ++i)
            Yield();
    }

    // The slideshow's pause between pictures ("Rotate Wallpaper Timer"
    // seconds, yielding meanwhile). A surface with no settings returns at once.
    virtual void Pause() = 0;

    // Called by the engine around one transition: a surface that paces or
    // presents starts its clock here and shows what is still pending at the end.
    virtual void BeginTransition() { }
    virtual void EndTransition() { }
};
