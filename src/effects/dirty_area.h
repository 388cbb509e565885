// The part of the preview drawn since the screen was last brought up to
// date. A frame of fireworks changes a hundred small blocks scattered over
// the screen and a frame of a diagonal sweep a thin slanted band: their
// bounding box is a large part of a 4K screen, so presenting it would copy
// many times the pixels that changed. The area is therefore kept as a few
// rectangles, or, once there are too many of them or a slanted run was
// drawn, as one span per row.
#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

class DirtyArea {
public:
    // Rectangles kept before the area turns into row spans.
    static constexpr int MaxRects = 128;
    // Neighbouring rows whose spans differ by at most this many pixels at
    // either end are presented as one rectangle: a slanted band becomes a
    // few tall rectangles rather than one per row, at the cost of a few
    // pixels presented needlessly on each row.
    static constexpr int RowSlack = 16;

    // An area within width x height. A coarse area only keeps the bounding
    // box, for a surface that presents nothing before the end.
    DirtyArea(int width, int height, bool coarse);

    bool IsEmpty() const { return m_empty; }
    void Clear();

    // [x0, x1) x [y0, y1), already clipped to the area and not empty. The
    // engine adds millions of blocks per transition: the bounding box, all a
    // coarse area keeps, is kept here inline.
    void AddRect(int x0, int y0, int x1, int y1)
    {
        AddToBounds(x0, y0, x1, y1);
        if (!m_coarse)
            AddFineRect(x0, y0, x1, y1);
    }
    // `count` pixels at (x, y), (x + dx, y + dy), ... with steps of -1, 0 or
    // 1, all inside the area.
    void AddRun(int x, int y, int dx, int dy, int count);

    // The area as a region, and the area cleared.
    QRegion Take();

private:
    void AddFineRect(int x0, int y0, int x1, int y1);
    void ToRows();
    void AddRowSpan(int y, int x0, int x1)
    {
        if (x0 < m_rowX0[y])
            m_rowX0[y] = x0;
        if (x1 > m_rowX1[y])
            m_rowX1[y] = x1;
    }
    void AddToBounds(int x0, int y0, int x1, int y1)
    {
        if (m_empty) {
            m_left = x0;
            m_top = y0;
            m_right = x1;
            m_bottom = y1;
            m_empty = false;
            return;
        }
        if (x0 < m_left)
            m_left = x0;
        if (y0 < m_top)
            m_top = y0;
        if (x1 > m_right)
            m_right = x1;
        if (y1 > m_bottom)
            m_bottom = y1;
    }

    int m_width;
    int m_height;
    bool m_coarse;
    bool m_empty = true;
    // The bounding box [m_left, m_right) x [m_top, m_bottom) of everything
    // added, in every mode.
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    bool m_rows = false;
    std::vector<QRect> m_rects;
    // One span [m_rowX0, m_rowX1) per row, empty where x0 >= x1; rows
    // outside the bounds are always empty.
    std::vector<int> m_rowX0;
    std::vector<int> m_rowX1;
};
