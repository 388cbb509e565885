#include "effects/image_surface.h"

#include "core/event_loop_turns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// One row of a block. Most blocks are a few pixels wide, where a call to
// memcpy costs more than the copy; fixed-size copies that overlap in the
// middle compile to a couple of vector moves. Source and destination are
// always different buffers, so the overlap only writes the same bytes twice.
inline void CopyRow(uchar* to, const uchar* from, std::size_t n)
{
    if (n <= 8) {
        if (n == 8) {
            std::memcpy(to, from, 8);
        } else {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        }
    } else if (n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n <= 128) {
        // 16-byte moves, the last one ending exactly at the row's end.
        std::size_t i = 0;
        for (; i + 16 < n; i += 16)
            std::memcpy(to + i, from + i, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else {
        std::memcpy(to, from, n);
    }
}

} // namespace

ImageSurface::ImageSurface(const QImage& source, QImage& destination, EventLoopTurns& turns)
    : ImageSurface(source, destination, Pacing::Mode::Simulated)
{
    m_turns = &turns;
    m_mode = Pacing::Mode::RealTime;
}

ImageSurface::ImageSurface(const QImage& source, QImage& destination, Pacing::Mode mode)
    : m_destination(destination)
    , m_mode(mode)
{
    if (m_mode == Pacing::Mode::RealTime)
        throw std::invalid_argument("a surface that follows the real clock needs the event loop's owner");
    if (m_destination.depth() != 32)
        m_destination.convertTo(QImage::Format_RGB32);
    m_source
        = source.format() == m_destination.format() ? source : source.convertToFormat(m_destination.format());
    m_width = m_source.width();
    m_height = m_source.height();
    m_clipWidth = std::min(m_width, m_destination.width());
    m_clipHeight = std::min(m_height, m_destination.height());
    m_targetSize = m_destination.size();
    m_targetFormat = m_destination.format();
    m_sourceBits = m_source.constBits();
    m_sourceStride = m_source.bytesPerLine();
    // Nothing is presented before the end without a clock: the bounding box
    // is all that end needs.
    m_dirty = DirtyArea(m_targetSize.width(), m_targetSize.height(), m_mode == Pacing::Mode::Off);
    RefreshTarget();
    m_realClock.start();
}

// Other code may take a shallow copy of the preview's image while the engine
// yields; asking for writable bits again detaches it before the next copy.
// It may also have replaced the image by one of another size or format (a
// resize, the switch to full screen): the clip and the pixel layout no
// longer hold, so the surface lets go of the image for good.
void ImageSurface::RefreshTarget()
{
    m_lastCopyValid = false;
    if (!m_targetLost
        && (m_destination.isNull() || m_destination.size() != m_targetSize
            || m_destination.format() != m_targetFormat)) {
        m_targetLost = true;
        m_dirty.Clear();
    }
    if (m_targetLost) {
        m_targetBits = nullptr;
        m_targetStride = 0;
        m_clipWidth = 0;
        m_clipHeight = 0;
        return;
    }
    m_targetBits = m_destination.bits();
    m_targetStride = m_destination.bytesPerLine();
}

void ImageSurface::ThrowIfStopped() const
{
    if (m_stopRequested || m_targetLost)
        throw TransitionStopped {};
}

void ImageSurface::RequestStop()
{
    m_stopRequested = true;
    if (m_turns != nullptr)
        m_turns->EndWaits(this);
}

inline void ImageSurface::MarkDirty(int x0, int y0, int x1, int y1)
{
    m_dirty.AddRect(x0, y0, x1, y1);
}

// A pattern may copy for a long time without a yield: pattern 13 sweeps every
// pixel of the picture in one go, two seconds of the clock on a 4K screen.
// Copies advance the clock as yields do, so the frames they fill are
// presented on time as well, with the event loop taking its turns as at a
// yield. No yield is counted: the clock and the frames of the surfaces
// without a real clock stay as they were.
void ImageSurface::FollowClockInCopies()
{
    m_nextCopyCheckNs = m_clock.VirtualNs() + Pacing::EventTurnNs;
    FollowClock();
}

void ImageSurface::Copy(int x, int y, int w, int h)
{
    m_clock.AddCopy();
    if (CopiesDueForClock())
        FollowClockInCopies();
    if (w <= 0 || h <= 0)
        return;
    // Rays and brushes ask for the same block many times in a row. The source
    // never changes, so repeating the copy before anything else has drawn
    // would write the very same bytes again; the clock has counted it above.
    if (m_lastCopyValid && x == m_lastX && y == m_lastY && w == m_lastW && h == m_lastH)
        return;
    m_lastX = x;
    m_lastY = y;
    m_lastW = w;
    m_lastH = h;
    m_lastCopyValid = true;
    // 64-bit ends, so a block far off the surface cannot overflow.
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, m_clipWidth));
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, m_clipHeight));
    if (x0 >= x1 || y0 >= y1)
        return;
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    const uchar* from = m_sourceBits + y0 * m_sourceStride + x0 * 4;
    uchar* to = m_targetBits + y0 * m_targetStride + x0 * 4;
    if (rowBytes == 4 && y1 - y0 == 1) {
        std::memcpy(to, from, 4);
    } else {
        for (int row = y0; row < y1; ++row) {
            CopyRow(to, from, rowBytes);
            from += m_sourceStride;
            to += m_targetStride;
        }
    }
    MarkDirty(x0, y0, x1, y1);
}

namespace {

// The steps i in [from, to) for which c + i * d lies in [0, limit), for a
// step d of -1, 0 or 1; narrows the range given.
void ClipRun(long long c, int d, long long limit, long long& from, long long& to)
{
    if (d == 0) {
        if (c < 0 || c >= limit)
            to = from;
    } else if (d > 0) {
        from = std::max(from, -c);
        to = std::min(to, limit - c);
    } else {
        from = std::max(from, c - limit + 1);
        to = std::min(to, c + 1);
    }
}

} // namespace

// The sweeps copy hundreds of thousands of single pixels along diagonals
// without yielding; one call per diagonal, clipped once, keeps the loop to a
// 4-byte move per pixel.
void ImageSurface::CopyPixelRun(int x, int y, int dx, int dy, int count)
{
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) {
        EffectSurface::CopyPixelRun(x, y, dx, dy, count);
        return;
    }
    if (count <= 0)
        return;
    if (CopiesDueForClock())
        FollowClockInCopies();
    m_clock.AddCopies(count);
    m_lastCopyValid = false;
    long long from = 0;
    long long to = count;
    ClipRun(x, dx, m_clipWidth, from, to);
    ClipRun(y, dy, m_clipHeight, from, to);
    if (from >= to)
        return;
    const int firstX = static_cast<int>(x + from * dx);
    const int firstY = static_cast<int>(y + from * dy);
    const qsizetype sourceStep = dy * m_sourceStride + dx * 4;
    const qsizetype targetStep = dy * m_targetStride + dx * 4;
    const uchar* source = m_sourceBits + firstY * m_sourceStride + firstX * 4;
    uchar* target = m_targetBits + firstY * m_targetStride + firstX * 4;
    for (long long i = from; i < to; ++i) {
        std::memcpy(target, source, 4);
        source += sourceStep;
        target += targetStep;
    }
    m_dirty.AddRun(firstX, firstY, dx, dy, static_cast<int>(to - from));
}

void ImageSurface::PutPixel(int x, int y, QRgb colour)
{
    if (x < 0 || y < 0 || x >= m_targetSize.width() || y >= m_targetSize.height())
        return;
    reinterpret_cast<QRgb*>(m_targetBits + y * m_targetStride)[x] = colour;
    MarkDirty(x, y, x + 1, y + 1);
}

void ImageSurface::Line(int x1, int y1, int x2, int y2, QRgb colour)
{
    if (m_targetBits == nullptr)
        return;
    m_lastCopyValid = false;
    colour |= 0xFF000000u;
    const int dw = m_targetSize.width();
    const int dh = m_targetSize.height();
    if (y1 == y2) {
        if (y1 < 0 || y1 >= dh)
            return;
        const int from = std::max(std::min(x1, x2), 0);
        const int to = std::min(std::max(x1, x2), dw - 1);
        if (from > to)
            return;
        QRgb* row = reinterpret_cast<QRgb*>(m_targetBits + y1 * m_targetStride);
        std::fill(row + from, row + to + 1, colour);
        MarkDirty(from, y1, to + 1, y1 + 1);
        return;
    }
    if (x1 == x2) {
        if (x1 < 0 || x1 >= dw)
            return;
        const int from = std::max(std::min(y1, y2), 0);
        const int to = std::min(std::max(y1, y2), dh - 1);
        for (int y = from; y <= to; ++y)
            reinterpret_cast<QRgb*>(m_targetBits + y * m_targetStride)[x1] = colour;
        if (from <= to)
            MarkDirty(x1, from, x1 + 1, to + 1);
        return;
    }
    // Any other slope: Bresenham, both ends included, clipped per pixel.
    long long dx = std::llabs(static_cast<long long>(x2) - x1);
    long long dy = -std::llabs(static_cast<long long>(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    long long err = dx + dy;
    int x = x1;
    int y = y1;
    for (;;) {
        PutPixel(x, y, colour);
        if (x == x2 && y == y2)
            break;
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void ImageSurface::Present()
{
    if (m_dirty.IsEmpty())
        return;
    const QRegion dirty = m_dirty.Take();
    ++m_presents;
    if (m_presenter)
        m_presenter(dirty);
}

// Sleeps in the event loop until the real clock reaches `realNs`: input and
// painting go on, and no processor time is spent spinning. A stop requested
// meanwhile ends the sleep.
void ImageSurface::WaitUntil(std::int64_t realNs)
{
    // Timers count whole milliseconds. To the nearest one: cut off, every
    // frame would be shown up to a millisecond early, and rounded up, the
    // next frame, counted from this one, half a millisecond late on average.
    const std::int64_t remainingMs = (realNs - m_realClock.nsecsElapsed() + 500'000) / 1'000'000;
    m_turns->WaitMs(remainingMs, this);
}

void ImageSurface::Yield()
{
    ThrowIfStopped();
    m_clock.AddYield();
    switch (m_mode) {
    case Pacing::Mode::Off:
        return;
    case Pacing::Mode::Simulated:
        if (m_clock.VirtualNs() >= m_nextFrameNs) {
            Present();
            m_nextFrameNs = (m_clock.VirtualNs() / Pacing::FrameNs + 1) * Pacing::FrameNs;
        }
        return;
    case Pacing::Mode::RealTime:
        break;
    }
    FollowClock();
}

void ImageSurface::FollowClock()
{
    const Pacing::FramePacer::Step step = m_pacer.AtYield(m_clock, m_realClock.nsecsElapsed());
    if (step.wait) {
        WaitUntil(step.waitUntilNs);
        // A handler run inside the wait may have replaced the image.
        RefreshTarget();
    }
    std::int64_t shownNs = 0;
    if (step.present) {
        shownNs = m_realClock.nsecsElapsed();
        Present();
    }
    if (step.turn) {
        m_turns->TurnOnce();
        RefreshTarget();
    }
    // Most yields of a busy pattern do neither: no second look at the clock.
    if (step.present || step.turn)
        m_pacer.Done(step, shownNs, m_realClock.nsecsElapsed());
    ThrowIfStopped();
}

// Long waits are thousands of yields with nothing drawn in between. Without
// a real clock to follow they only move the virtual clock, and at most one
// frame falls due among them; it shows the same pixels wherever it falls.
void ImageSurface::Yields(int count)
{
    if (count <= 0)
        return;
    if (m_mode == Pacing::Mode::RealTime) {
        for (int i = 0; i < count; ++i)
            ImageSurface::Yield();
        return;
    }
    ThrowIfStopped();
    const std::int64_t before = m_clock.VirtualNs();
    m_clock.AddYields(count);
    if (m_mode == Pacing::Mode::Off || m_clock.VirtualNs() < m_nextFrameNs)
        return;
    // The yield at which the frame falls due, counted from 1; a stop asked
    // for while it is presented ends the run at the yield after it.
    const std::int64_t dueAt
        = std::max<std::int64_t>(1, (m_nextFrameNs - before + Pacing::YieldCostNs - 1) / Pacing::YieldCostNs);
    Present();
    m_nextFrameNs = (m_clock.VirtualNs() / Pacing::FrameNs + 1) * Pacing::FrameNs;
    if (dueAt < count)
        ThrowIfStopped();
}

void ImageSurface::Pause()
{
    ThrowIfStopped();
    // Whatever is drawn so far is what the user looks at during the pause.
    Present();
    if (m_pause)
        m_pause();
    RefreshTarget();
    ThrowIfStopped();
}

void ImageSurface::BeginTransition()
{
    m_clock.Reset();
    m_realClock.restart();
    m_pacer.Start();
    m_nextFrameNs = Pacing::FrameNs;
    m_nextCopyCheckNs = Pacing::EventTurnNs;
    m_presents = 0;
    RefreshTarget();
}

void ImageSurface::EndTransition()
{
    Present();
}
