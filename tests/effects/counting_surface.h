// A recording surface that gives up once a pattern has made far more
// operations than any pattern makes on the surface, by throwing (which the
// engine turns into a full copy), so a hang shows as a failure and not as the
// test runner's timeout.
#pragma once

#include "effects/recording_surface.h"

#include <stdexcept>

class CountingSurface : public RecordingSurface {
public:
    // Twice the most any pattern makes on a surface of at most 500 pixels
    // a side and 1 pixel the other (sunburst, about 10 million).
    static constexpr long long SmallSurfaceLimit = 20'000'000;

    CountingSurface(int width, int height, long long limit = SmallSurfaceLimit)
        : RecordingSurface(width, height, false)
        , m_limit(limit)
    {
    }
    void Copy(int x, int y, int w, int h) override
    {
        Count();
        RecordingSurface::Copy(x, y, w, h);
    }
    void Line(int x1, int y1, int x2, int y2, QRgb colour) override
    {
        Count();
        RecordingSurface::Line(x1, y1, x2, y2, colour);
    }
    void Yield() override
    {
        Count();
        RecordingSurface::Yield();
    }
    void Pause() override
    {
        Count();
        RecordingSurface::Pause();
    }

    bool overran = false;

private:
    void Count()
    {
        if (++m_ops > m_limit && !overran) {
            overran = true;
            throw std::runtime_error("too many operations");
        }
    }
    long long m_limit;
    long long m_ops = 0;
};
