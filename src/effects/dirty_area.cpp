/*
 * Tracks the area drawn since the last present in one of three forms: only a bounding box
 * (coarse), a short list of rectangles, or one span per row. AddRect and AddRun always widen the
 * bounding box first. A fine area then collects blocks as rectangles until MaxRects of them exist,
 * and ToRows moves them all into row spans; a slanted run forces row spans at once. Take turns
 * whichever form is current into a region and resets the area to empty.
 */
#include "effects/dirty_area.h"

#include <algorithm>

// Negative sizes become 0. The row arrays stay unallocated until the area first needs row spans.
DirtyArea::DirtyArea(int width, int height, bool coarse)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_coarse(coarse)
{
}

void DirtyArea::Clear()
{
    // Only rows inside the bounding box can hold spans, so only those are reset; an empty area has
    // no spans to reset.
    if (m_rows && !m_empty)
        for (int y = m_top; y < m_bottom; ++y) {
            m_rowX0[y] = m_width;
            m_rowX1[y] = 0;
        }
    m_rows = false;
    m_rects.clear();
    m_empty = true;
}

void DirtyArea::ToRows()
{
    // The row arrays are allocated once and kept. A reset row holds x0 = width and x1 = 0, which
    // the min and max in AddRowSpan treat as empty.
    if (m_rowX0.empty()) {
        m_rowX0.assign(static_cast<std::size_t>(m_height), m_width);
        m_rowX1.assign(static_cast<std::size_t>(m_height), 0);
    }
    m_rows = true;
    for (const QRect& r : m_rects)
        for (int y = r.top(); y <= r.bottom(); ++y)
            AddRowSpan(y, r.left(), r.right() + 1);
    m_rects.clear();
}

void DirtyArea::AddFineRect(int x0, int y0, int x1, int y1)
{
    if (!m_rows) {
        if (!m_rects.empty()) {
            QRect& last = m_rects.back();
            // Brushes and rays copy the same block again and again.
            if (x0 >= last.left() && x1 <= last.right() + 1 && y0 >= last.top() && y1 <= last.bottom() + 1)
                return;
            // A curtain's row and its shadow lines below it: one taller block.
            if (x0 == last.left() && x1 == last.right() + 1 && y0 == last.bottom() + 1) {
                last.setBottom(y1 - 1);
                return;
            }
        }
        // A block that would be rectangle number 129 turns the list into rows, then falls through
        // to add itself as spans.
        if (static_cast<int>(m_rects.size()) < MaxRects) {
            m_rects.emplace_back(x0, y0, x1 - x0, y1 - y0);
            return;
        }
        ToRows();
    }
    for (int y = y0; y < y1; ++y)
        AddRowSpan(y, x0, x1);
}

void DirtyArea::AddRun(int x, int y, int dx, int dy, int count)
{
    if (count <= 0)
        return;
    const int lastX = x + (count - 1) * dx;
    const int lastY = y + (count - 1) * dy;
    // A horizontal or vertical run is one rectangle: x = 5, dx = 1, count = 3 on one row gives [5,
    // 8).
    if (dx == 0 || dy == 0) {
        AddRect(std::min(x, lastX), std::min(y, lastY), std::max(x, lastX) + 1, std::max(y, lastY) + 1);
        return;
    }
    // A diagonal run skips the rectangle list and goes straight into the bounds and the row spans.
    AddToBounds(std::min(x, lastX), std::min(y, lastY), std::max(x, lastX) + 1, std::max(y, lastY) + 1);
    if (m_coarse)
        return;
    if (!m_rows)
        ToRows();
    for (int i = 0; i < count; ++i, x += dx, y += dy)
        AddRowSpan(y, x, x + 1);
}

QRegion DirtyArea::Take()
{
    if (m_empty)
        return {};
    QRegion region;
    if (m_coarse) {
        region = QRect(m_left, m_top, m_right - m_left, m_bottom - m_top);
    } else if (!m_rows) {
        for (const QRect& r : m_rects)
            region += r;
    } else {
        // Rows top to bottom, one rectangle per run of similar rows: the
        // rectangles are sorted, one per band and never overlap, which is
        // the form a region is made of.
        std::vector<QRect> rects;
        int left = 0, right = 0, top = 0, narrowest = 0;
        bool open = false;
        auto flush = [&](int bottom) {
            if (!open)
                return;
            open = false;
            // Touching bands of the same columns are one rectangle.
            if (!rects.empty() && rects.back().left() == left && rects.back().right() + 1 == right
                && rects.back().bottom() + 1 == top) {
                rects.back().setBottom(bottom - 1);
                return;
            }
            rects.emplace_back(left, top, right - left, bottom - top);
        };
        for (int y = m_top; y < m_bottom; ++y) {
            const int x0 = m_rowX0[y];
            const int x1 = m_rowX1[y];
            // Each row is reset as it is read, so the rows stay empty outside any later bounding
            // box.
            m_rowX0[y] = m_width;
            m_rowX1[y] = 0;
            // An empty row closes the open rectangle, so no rectangle spans a gap.
            if (x0 >= x1) {
                flush(y);
                continue;
            }
            const int width = x1 - x0;
            // For example, spans [10, 50) then [20, 60) merge into [10, 60), since 50 <= 40 + 16.
            if (open && std::max(right, x1) - std::min(left, x0) <= std::min(narrowest, width) + RowSlack) {
                left = std::min(left, x0);
                right = std::max(right, x1);
                narrowest = std::min(narrowest, width);
                continue;
            }
            flush(y);
            left = x0;
            right = x1;
            top = y;
            narrowest = width;
            open = true;
        }
        flush(m_bottom);
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    }
    m_rows = false;
    m_rects.clear();
    m_empty = true;
    return region;
}
