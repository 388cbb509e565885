// A surface that draws nothing and records what the engine asked for, for
// tests, the render tool and benchmarks.
#pragma once

#include "effects/effect_surface.h"

#include <QRect>
#include <vector>

// Records each draw call in order, counts it, and marks the pixels Copy touches, so callers can
// check coverage and call counts without drawing anything.
class RecordingSurface : public EffectSurface {
public:
    // Yield and Pause records carry zeros; only Line records set colour.
    struct Op {
        enum Kind { Copy, Line, Yield, Pause } kind;
        int x, y, w, h; // Copy: the rectangle; Line: x1, y1, x2, y2
        QRgb colour = 0;
    };

    // With keepOps false the counts and coverage are still kept but no Op list grows, which keeps
    // runs of millions of copies small; a width or height of 0 or less gives an empty coverage
    // map.
    RecordingSurface(int width, int height, bool keepOps = true)
        : m_width(width)
        , m_height(height)
        , m_keepOps(keepOps)
        , m_covered(static_cast<std::size_t>(width > 0 && height > 0 ? width * height : 0), false)
    {
    }

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    void Copy(int x, int y, int w, int h) override
    {
        ++m_copies;
        if (m_keepOps)
            m_ops.push_back({ Op::Copy, x, y, w, h });
        // Clipped to the surface first: Copy(-5, -5, 5, 5) lies wholly off it, is empty and marks
        // nothing.
        const QRect r = QRect(x, y, w, h).intersected(QRect(0, 0, m_width, m_height));
        for (int j = r.top(); j <= r.bottom() && !r.isEmpty(); ++j)
            for (int i = r.left(); i <= r.right(); ++i)
                m_covered[static_cast<std::size_t>(j) * m_width + i] = true;
    }
    void Line(int x1, int y1, int x2, int y2, QRgb colour) override
    {
        ++m_lines;
        if (m_keepOps)
            m_ops.push_back({ Op::Line, x1, y1, x2, y2, colour });
    }
    void Yield() override
    {
        ++m_yields;
        if (m_keepOps)
            m_ops.push_back({ Op::Yield, 0, 0, 0, 0 });
    }
    void Pause() override
    {
        ++m_pauses;
        if (m_keepOps)
            m_ops.push_back({ Op::Pause, 0, 0, 0, 0 });
    }

    const std::vector<Op>& Ops() const { return m_ops; }
    // Built from the op list, so it is empty when ops are not kept, although CopyCount still
    // counts.
    std::vector<Op> Copies() const
    {
        std::vector<Op> copies;
        for (const Op& op : m_ops)
            if (op.kind == Op::Copy)
                copies.push_back(op);
        return copies;
    }
    long long CopyCount() const { return m_copies; }
    long long LineCount() const { return m_lines; }
    long long YieldCount() const { return m_yields; }
    long long PauseCount() const { return m_pauses; }
    // Indexes the map directly: x and y must lie inside the surface.
    bool Covered(int x, int y) const { return m_covered[static_cast<std::size_t>(y) * m_width + x]; }
    // Only Copy marks pixels; lines, yields and pauses never reduce this count.
    long long UncoveredCount() const
    {
        long long n = 0;
        for (bool c : m_covered)
            n += c ? 0 : 1;
        return n;
    }

private:
    int m_width;
    int m_height;
    bool m_keepOps;
    std::vector<bool> m_covered;
    std::vector<Op> m_ops;
    long long m_copies = 0;
    long long m_lines = 0;
    long long m_yields = 0;
    long long m_pauses = 0;
};
