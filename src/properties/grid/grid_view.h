// ctlGrid: the inner grid widget. Draws a GridModel (fixed rows and columns
// shaded as headers, grid lines, selection and current cell, per-cell colours
// and strike-through), scrolls by whole rows and columns, lets the user
// resize columns, and hands keyboard and mouse input to its owner.
#pragma once

#include "properties/grid/grid_look.h"
#include "properties/grid/grid_model.h"

#include <QWidget>

class QScrollBar;

class GridView : public QWidget {
    Q_OBJECT
public:
    // Input the owner turns into the grid's events.
    struct Handler {
        virtual ~Handler() = default;
        virtual void GridKeyDown(QKeyEvent* event, bool* handled) = 0;
        virtual void GridKeyPress(QKeyEvent* event) = 0;
        virtual void GridKeyUp(QKeyEvent* event) = 0;
        virtual void GridMouse(int kind, QMouseEvent* event) = 0; // 0 down, 1 move, 2 up
        virtual void GridClick() = 0;
        virtual void GridDblClick() = 0;
        virtual void GridScrolled() = 0;
        virtual bool GridValidate() = 0; // false keeps the focus
    };

    explicit GridView(QWidget* parent = nullptr);

    GridModel& Model() { return m_model; }
    const GridModel& Model() const { return m_model; }
    GridLook& Look() { return m_look; }
    const GridLook& Look() const { return m_look; }
    void SetHandler(Handler* handler) { m_handler = handler; }

    // The row and column under the mouse pointer, -1 when it is not over a cell.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }
    // Scrolls so that the cell is shown; true when the grid scrolled.
    bool EnsureVisible(int row, int col);
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;
    // Applies the look and the model's size to the scroll bars and repaints.
    void UpdateLayout();
    // Twips of the drawing area (without scroll bars).
    int ViewWidthTwips() const;
    int ViewHeightTwips() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void TrackMouse(const QPoint& pos);
    void SelectAt(const QPoint& pos, bool extend);
    void Navigate(int key, bool extend);
    int ResizeEdgeAt(const QPoint& pos) const;
    void ScrollTo(int topRow, int leftCol);
    bool RowIsVisibleFrom(int top, int row) const;
    bool ColIsVisibleFrom(int left, int col) const;
    int LastTopRow() const;
    int LastLeftCol() const;
    void DrawCell(QPainter& painter, int row, int col, const QRect& rect);

    GridModel m_model;
    GridLook m_look;
    Handler* m_handler = nullptr;
    QScrollBar* m_vbar = nullptr;
    QScrollBar* m_hbar = nullptr;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_resizingCol = -1;
    int m_resizeStartX = 0;
    int m_resizeStartWidth = 0;
    bool m_selecting = false;
    bool m_syncingBars = false;
};
