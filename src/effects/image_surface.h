// The surface the engine draws on in the window: copies go from the source
// picture into the preview's own image, and the screen is brought up to date
// from the collected dirty area once per frame, when the engine yields or,
// following the real clock, when a long run of copies makes a frame due.
//
// Event handlers run inside the yields and may resize, reformat or drop the
// preview's image, or ask the transition to stop; the next yield then ends
// the transition (the engine shows the whole picture where it still can).
#pragma once

#include "effects/dirty_area.h"
#include "effects/effect_surface.h"
#include "effects/pacing.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <cstdint>
#include <functional>

class EventLoopTurns;

class ImageSurface : public EffectSurface {
public:
    using Presenter = std::function<void(const QRegion&)>;
    using PauseFunction = std::function<void()>;

    // `destination` is the preview's persistent image and is drawn on in
    // place; it is turned into a 32-bit format when it is not one. The
    // source is read in the destination's format (converted once if needed).
    // This surface follows the real clock: it sleeps and turns the event
    // loop through `turns`.
    ImageSurface(const QImage& source, QImage& destination, EventLoopTurns& turns);
    // A surface that never waits: `mode` is Off or Simulated (RealTime needs
    // the event loop's owner and throws std::invalid_argument here).
    ImageSurface(const QImage& source, QImage& destination, Pacing::Mode mode);

    // Called with the area changed since the last call, when the screen
    // should show it (the preview widget repaints that area).
    void SetPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    // The slideshow's pause; without one, Pause returns at once.
    void SetPauseFunction(PauseFunction pause) { m_pause = std::move(pause); }

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void Copy(int x, int y, int w, int h) override;
    void CopyPixelRun(int x, int y, int dx, int dy, int count) override;
    void Line(int x1, int y1, int x2, int y2, QRgb colour) override;
    void Yield() override;
    void Yields(int count) override;
    void Pause() override;
    void BeginTransition() override;
    void EndTransition() override;

    // Ends the running transition at its next yield, also from inside a
    // wait for the next frame. Safe to call from any handler that runs
    // inside a yield; the request stays until the surface is gone.
    void RequestStop();
    bool StopRequested() const { return m_stopRequested; }
    // True once the preview's image changed size or format, or was dropped,
    // after the surface was made: nothing is drawn into it any more.
    bool TargetLost() const { return m_targetLost; }

    // Counts and virtual duration of the current (or last) transition.
    const Pacing::Clock& Clock() const { return m_clock; }
    std::int64_t PresentCount() const { return m_presents; }

private:
    void RefreshTarget();
    void ThrowIfStopped() const;
    void MarkDirty(int x0, int y0, int x1, int y1);
    void Present();
    // Presents, waits and turns the event loop as the real clock says.
    void FollowClock();
    void FollowClockInCopies();
    // A stopped transition copies the whole picture as its last act: that
    // copy must not end it again.
    bool CopiesDueForClock() const
    {
        return m_mode == Pacing::Mode::RealTime && m_clock.VirtualNs() >= m_nextCopyCheckNs
            && !m_stopRequested && !m_targetLost;
    }
    void WaitUntil(std::int64_t realNs);
    void PutPixel(int x, int y, QRgb colour);

    // The one owner of the event loop's turns; null without a real clock.
    EventLoopTurns* m_turns = nullptr;
    QImage m_source;
    QImage& m_destination;
    Pacing::Mode m_mode;
    int m_width = 0; // the source's size, which the engine sees
    int m_height = 0;
    int m_clipWidth = 0; // the part that both images have
    int m_clipHeight = 0;
    // The preview's image as the surface was made for it.
    QSize m_targetSize;
    QImage::Format m_targetFormat = QImage::Format_Invalid;
    bool m_targetLost = false;
    bool m_stopRequested = false;

    const uchar* m_sourceBits = nullptr;
    qsizetype m_sourceStride = 0;
    uchar* m_targetBits = nullptr;
    qsizetype m_targetStride = 0;

    // The last block copied, while nothing else has drawn since.
    int m_lastX = 0, m_lastY = 0, m_lastW = 0, m_lastH = 0;
    bool m_lastCopyValid = false;

    DirtyArea m_dirty { 0, 0, true };

    Pacing::Clock m_clock;
    Pacing::FramePacer m_pacer;
    QElapsedTimer m_realClock;
    std::int64_t m_nextFrameNs = Pacing::FrameNs;
    // When runs of copies next ask the real clock whether a frame is due.
    std::int64_t m_nextCopyCheckNs = Pacing::EventTurnNs;
    std::int64_t m_presents = 0;

    Presenter m_presenter;
    PauseFunction m_pause;
};
