/*
 * Draws a GridModel as a widget and turns mouse, wheel, key and focus input into changes of the
 * model's current cell, selection, scroll position and column widths, passing each input on to the
 * Handler when one is set. Sizes are kept in twips and converted to pixels only for drawing and
 * hit testing. UpdateLayout decides which scroll bars show and sets their ranges from LastTopRow
 * and LastLeftCol, while ScrollTo moves the model and pushes the new position back into the bars.
 * m_syncingBars is set whenever the code moves a bar itself, so that the bars' change handlers do
 * not call ScrollTo a second time.
 */
#include "properties/grid/grid_view.h"

#include "core/screen_twips.h"
#include "properties/grid/grid_accessible.h"
#include "properties/grid/key_codes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Flex-grid alignment codes: 0-2 left, 3-5 centre, 6-8 right (top, centre,
// bottom each); 9 general: texts left, numbers right, both centred vertically.
Qt::Alignment AlignmentOf(int code, const QString& text)
{
    // Example: " 12.5 " parses as a number after trimming, so it aligns right, while "12a" fails
    // to parse and aligns left.
    if (code == 9) {
        bool numeric = false;
        text.trimmed().toDouble(&numeric);
        return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    // Example: code 7 is above 5, so it aligns right, and 7 % 3 = 1, so it is centred vertically.
    Qt::Alignment horizontal = code <= 2 ? Qt::AlignLeft : code <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
    const int v = code % 3;
    Qt::Alignment vertical = v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    // Top alignment in a one-line cell reads as centred; keep the text off the line.
    if (code >= 0 && code <= 8 && vertical == Qt::AlignTop)
        vertical = Qt::AlignVCenter;
    return horizontal | vertical;
}

} // namespace

GridView::GridView(QWidget* parent)
    : QWidget(parent)
{
    GridAccessibility::Install();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // paintEvent fills the whole widget itself, so Qt need not clear the background before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_vbar->hide();
    m_hbar->hide();
    m_vbar->setFocusPolicy(Qt::NoFocus);
    m_hbar->setFocusPolicy(Qt::NoFocus);
    // The bars hold row and column numbers, not pixels. A drag by the user scrolls the grid, but
    // moves made by UpdateLayout or ScrollTo are ignored through m_syncingBars.
    connect(m_vbar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_syncingBars)
            ScrollTo(value, m_model.LeftCol());
    });
    connect(m_hbar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_syncingBars)
            ScrollTo(m_model.TopRow(), value);
    });
}

int GridView::ViewWidthTwips() const
{
    // The vertical bar is subtracted only while it shows, so the result changes when UpdateLayout
    // shows or hides the bar.
    return Twips::FromPixels(width() - (m_vbar->isVisible() ? m_vbar->width() : 0));
}

int GridView::ViewHeightTwips() const
{
    return Twips::FromPixels(height() - (m_hbar->isVisible() ? m_hbar->height() : 0));
}

int GridView::LastTopRow() const
{
    // The smallest top row that still shows the last row in full.
    int fixedHeight = 0;
    for (int r = 0; r < m_model.FixedRows(); ++r)
        fixedHeight += m_model.RowHeight(r);
    const int available = ViewHeightTwips() - fixedHeight;
    int used = 0;
    int top = m_model.Rows() - 1;
    // Adds scrollable rows from the bottom up until one no longer fits. Example: a view of 3000
    // twips with 300 twips of fixed rows leaves 2700. With rows of 1000 twips, two rows fit, and
    // the third makes 3000 > 2700, so top is Rows() - 2.
    for (int r = m_model.Rows() - 1; r >= m_model.FixedRows(); --r) {
        used += m_model.RowHeight(r);
        if (used > available)
            break;
        top = r;
    }
    // When there are no scrollable rows, top starts at FixedRows() - 1, and this raises the result
    // to FixedRows().
    return std::max(top, m_model.FixedRows());
}

// Works like LastTopRow, using column widths and the view width.
int GridView::LastLeftCol() const
{
    int fixedWidth = 0;
    for (int c = 0; c < m_model.FixedCols(); ++c)
        fixedWidth += m_model.ColWidth(c);
    const int available = ViewWidthTwips() - fixedWidth;
    int used = 0;
    int left = m_model.Cols() - 1;
    for (int c = m_model.Cols() - 1; c >= m_model.FixedCols(); --c) {
        used += m_model.ColWidth(c);
        if (used > available)
            break;
        left = c;
    }
    return std::max(left, m_model.FixedCols());
}

void GridView::UpdateLayout()
{
    m_syncingBars = true;
    // sizeHint gives the bar's thickness even while the bar is hidden.
    const int barV = m_vbar->sizeHint().width();
    const int barH = m_hbar->sizeHint().height();
    // Decide the bars twice: one bar can make the other necessary.
    bool needV = false;
    bool needH = false;
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass shows the bars chosen by the pass before, so that ViewWidthTwips and
        // ViewHeightTwips, and with them LastTopRow and LastLeftCol, allow for the space those
        // bars take.
        m_vbar->setVisible(needV);
        m_hbar->setVisible(needH);
        m_vbar->resize(barV, height());
        m_hbar->resize(width(), barH);
        // scrollBars is a bit mask: 2 allows the vertical bar and 1 the horizontal one. A bar is
        // needed only when the last top row lies past the first scrollable row.
        needV = (m_look.scrollBars & 2) && m_model.Rows() > m_model.FixedRows()
            && LastTopRow() > m_model.FixedRows();
        needH = (m_look.scrollBars & 1) && m_model.Cols() > m_model.FixedCols()
            && LastLeftCol() > m_model.FixedCols();
    }
    m_vbar->setVisible(needV);
    m_hbar->setVisible(needH);
    m_vbar->setGeometry(width() - barV, 0, barV, height() - (needH ? barH : 0));
    m_hbar->setGeometry(0, height() - barH, width() - (needV ? barV : 0), barH);
    // A bar's value is the top row, running from the first scrollable row to LastTopRow; a bar
    // that is not needed gets an empty range.
    m_vbar->setRange(m_model.FixedRows(), needV ? LastTopRow() : m_model.FixedRows());
    m_hbar->setRange(m_model.FixedCols(), needH ? LastLeftCol() : m_model.FixedCols());
    m_vbar->setPageStep(std::max(1, LastTopRow() == m_model.FixedRows() ? 1 : 5));
    // These values are set while m_syncingBars is still true, so they do not call ScrollTo.
    m_vbar->setValue(m_model.TopRow());
    m_hbar->setValue(m_model.LeftCol());
    // Without scroll tracking the cells follow the thumb only when it is let go.
    m_vbar->setTracking(m_look.scrollTrack);
    m_hbar->setTracking(m_look.scrollTrack);
    m_syncingBars = false;
    update();
}

void GridView::ScrollTo(int topRow, int leftCol)
{
    const int oldTop = m_model.TopRow();
    const int oldLeft = m_model.LeftCol();
    // Limits the top row and left column to LastTopRow and LastLeftCol, so scrolling stops once
    // the last row and column show in full.
    m_model.SetTopRow(std::min(topRow, LastTopRow()));
    m_model.SetLeftCol(std::min(leftCol, LastLeftCol()));
    // When clamping leaves the position unchanged, for example on a wheel turn at the bottom,
    // there is no repaint and no GridScrolled.
    if (m_model.TopRow() == oldTop && m_model.LeftCol() == oldLeft)
        return;
    // The bars are updated under m_syncingBars so that their valueChanged does not call ScrollTo
    // again.
    m_syncingBars = true;
    m_vbar->setValue(m_model.TopRow());
    m_hbar->setValue(m_model.LeftCol());
    m_syncingBars = false;
    update();
    if (m_handler)
        m_handler->GridScrolled();
}

bool GridView::RowIsVisible(int row) const
{
    // Fixed rows are always drawn, so any fixed row that exists counts as visible.
    if (row < m_model.FixedRows())
        return row >= 0 && row < m_model.Rows();
    const int top = m_model.CellTopOf(row, 0);
    // A scrolled row counts as visible only when it shows in full; a negative top is treated as
    // not shown.
    return top >= 0 && top + m_model.RowHeight(row) <= ViewHeightTwips();
}

bool GridView::ColIsVisible(int col) const
{
    if (col < m_model.FixedCols())
        return col >= 0 && col < m_model.Cols();
    const int left = m_model.CellLeftOf(0, col);
    return left >= 0 && left + m_model.ColWidth(col) <= ViewWidthTwips();
}

bool GridView::EnsureVisible(int row, int col)
{
    int top = m_model.TopRow();
    int left = m_model.LeftCol();
    if (row >= m_model.FixedRows()) {
        // A row above the top becomes the new top. For a row below it, the top moves down one row
        // at a time until the row fits in full under the fixed rows.
        if (row < top)
            top = row;
        else
            while (top < row && !RowIsVisibleFrom(top, row))
                ++top;
    }
    if (col >= m_model.FixedCols()) {
        if (col < left)
            left = col;
        else
            while (left < col && !ColIsVisibleFrom(left, col))
                ++left;
    }
    // Returns false without scrolling when the cell already shows. ScrollTo may still clamp the
    // target it is given.
    if (top == m_model.TopRow() && left == m_model.LeftCol())
        return false;
    ScrollTo(top, left);
    return true;
}

bool GridView::RowIsVisibleFrom(int top, int row) const
{
    // Adds the fixed rows' heights and the heights of rows top through row, as if top were the
    // first scrolled row.
    int y = 0;
    for (int r = 0; r < m_model.FixedRows(); ++r)
        y += m_model.RowHeight(r);
    for (int r = top; r <= row; ++r)
        y += m_model.RowHeight(r);
    return y <= ViewHeightTwips();
}

bool GridView::ColIsVisibleFrom(int left, int col) const
{
    int x = 0;
    for (int c = 0; c < m_model.FixedCols(); ++c)
        x += m_model.ColWidth(c);
    for (int c = left; c <= col; ++c)
        x += m_model.ColWidth(c);
    return x <= ViewWidthTwips();
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Recomputes the bars, since the space left for rows and columns has changed.
    UpdateLayout();
}

void GridView::DrawCell(QPainter& painter, int row, int col, const QRect& rect)
{
    const QPalette& pal = palette();
    // A cell in a fixed row or a fixed column is drawn as a header: it takes the fixed colours and
    // never shows selection or the focus rectangle.
    const bool fixed = row < m_model.FixedRows() || col < m_model.FixedCols();
    const bool current = row == m_model.Row() && col == m_model.Col();
    // highLight 1 shows the selection at all times, 2 only while the grid has focus, and any other
    // value never.
    const bool highlightOn = m_look.highLight == 1 || (m_look.highLight == 2 && hasFocus());
    // A selection of a single cell is not highlighted, and the current cell keeps its normal
    // colours inside a selection.
    const bool selected = !fixed && !current && highlightOn && m_model.IsSelected(row, col)
        && !(m_model.SelTop() == m_model.SelBottom() && m_model.SelLeft() == m_model.SelRight());
    const GridCellFormat& format = m_model.CellFormat(row, col);

    // Fixed colours come before selection colours, which come before a cell's own fore colour,
    // which comes before the look's colours.
    QColor back = GridColors::Resolve(fixed ? m_look.backColorFixed
            : selected                      ? m_look.backColorSel
                                            : m_look.backColor,
        pal);
    QColor fore = GridColors::Resolve(fixed ? m_look.foreColorFixed
            : selected                      ? m_look.foreColorSel
            : format.hasForeColor           ? format.foreColor
                                            : m_look.foreColor,
        pal);
    painter.fillRect(rect, back);

    const int lines = fixed ? m_look.gridLinesFixed : m_look.gridLines;
    if (lines != 0) {
        const QColor lineColor = GridColors::Resolve(fixed ? m_look.gridColorFixed : m_look.gridColor, pal);
        // With gridLinesFixed at 2 or more, header lines use the darkened back colour instead of
        // the fixed grid colour.
        QPen pen(fixed && lines >= 2 ? back.darker(150) : lineColor, std::max(1, m_look.gridLineWidth));
        painter.setPen(pen);
        // Each cell draws only its right and bottom lines; its left and top lines come from the
        // neighbouring cells.
        painter.drawLine(rect.topRight(), rect.bottomRight());
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        if (fixed && lines >= 2) {
            // Headers get a light edge on top and left so they read as raised.
            painter.setPen(back.lighter(130));
            painter.drawLine(rect.topLeft(), rect.topRight() - QPoint(1, 0));
            painter.drawLine(rect.topLeft(), rect.bottomLeft() - QPoint(0, 1));
        }
    }

    const QString text = m_model.TextMatrix(row, col);
    if (!text.isEmpty()) {
        // Strike-through follows the cell's format and is cleared again after drawing, so it does
        // not carry over to the next cell drawn with this painter.
        QFont font = painter.font();
        font.setStrikeOut(format.strikeThrough);
        painter.setFont(font);
        painter.setPen(fore);
        // The alignment comes from the column alone, with a separate setting for fixed cells; the
        // row plays no part.
        const int alignCode = fixed ? m_model.FixedAlignment(col) : m_model.ColAlignment(col);
        // The 3-pixel inset on the left and 4-pixel inset on the right keep text off the grid
        // lines. The clip keeps long or wrapped text inside the cell.
        const QRect textRect = rect.adjusted(3, 0, -4, -1);
        int flags = static_cast<int>(AlignmentOf(alignCode, text));
        if (m_look.wordWrap)
            flags |= Qt::TextWordWrap;
        // save and restore remove the cell clip again before the focus rectangle and the next cell
        // are drawn.
        painter.save();
        painter.setClipRect(rect.adjusted(0, 0, -1, -1));
        painter.drawText(textRect, flags, text);
        painter.restore();
        font.setStrikeOut(false);
        painter.setFont(font);
    }

    // focusRect 0 hides the focus rectangle, 2 draws it 2 pixels wide and other values 1 pixel. It
    // shows without focus only when highLight is 1.
    if (current && !fixed && m_look.focusRect != 0 && (hasFocus() || m_look.highLight == 1)) {
        QPen pen(pal.color(QPalette::Highlight), m_look.focusRect == 2 ? 2 : 1);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
}

void GridView::paintEvent(QPaintEvent*)
{
    // With redraw off, this event draws nothing at all.
    if (!m_look.redraw)
        return;
    QPainter painter(this);
    const int viewW = width() - (m_vbar->isVisible() ? m_vbar->width() : 0);
    const int viewH = height() - (m_hbar->isVisible() ? m_hbar->height() : 0);
    // The whole widget is filled first, so space past the last row or column and the corner
    // between the bars show the window colour.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // The clip keeps cells from drawing under the scroll bars.
    painter.setClipRect(0, 0, viewW, viewH);

    std::vector<int> rows;
    for (int r = 0; r < m_model.FixedRows(); ++r)
        rows.push_back(r);
    // Scrolled rows are added from TopRow until a row starts below the view or has a negative top,
    // so the last row added may be cut off at the bottom.
    for (int r = m_model.TopRow(); r < m_model.Rows(); ++r) {
        if (m_model.CellTopOf(r, 0) < 0 || Twips::ToPixels(m_model.CellTopOf(r, 0)) > viewH)
            break;
        rows.push_back(r);
    }
    std::vector<int> cols;
    for (int c = 0; c < m_model.FixedCols(); ++c)
        cols.push_back(c);
    for (int c = m_model.LeftCol(); c < m_model.Cols(); ++c) {
        if (m_model.CellLeftOf(0, c) < 0 || Twips::ToPixels(m_model.CellLeftOf(0, c)) > viewW)
            break;
        cols.push_back(c);
    }
    for (int r : rows) {
        const int top = m_model.CellTopOf(r, 0);
        const int y0 = Twips::ToPixels(top);
        const int y1 = Twips::ToPixels(top + m_model.RowHeight(r));
        // A row that rounds to zero pixels, for example one with zero height, is skipped.
        if (y1 <= y0)
            continue;
        for (int c : cols) {
            const int left = m_model.CellLeftOf(r, c);
            const int x0 = Twips::ToPixels(left);
            const int x1 = Twips::ToPixels(left + m_model.ColWidth(c));
            if (x1 <= x0)
                continue;
            DrawCell(painter, r, c, QRect(x0, y0, x1 - x0, y1 - y0));
        }
    }
}

void GridView::TrackMouse(const QPoint& pos)
{
    // The position is converted to twips to match RowAt and ColAt. A position over a scroll bar
    // counts as outside the cells.
    const int x = Twips::FromPixels(pos.x());
    const int y = Twips::FromPixels(pos.y());
    const bool inside = pos.x() >= 0 && pos.y() >= 0 && x < ViewWidthTwips() && y < ViewHeightTwips();
    m_mouseRow = inside ? m_model.RowAt(y) : -1;
    m_mouseCol = inside ? m_model.ColAt(x) : -1;
}

int GridView::ResizeEdgeAt(const QPoint& pos) const
{
    // Only allowUserResizing 1 or 3 lets the user resize columns, and only from a fixed row, with
    // the pointer within 3 pixels of a column's right edge.
    if (m_look.allowUserResizing != 1 && m_look.allowUserResizing != 3)
        return -1;
    const int y = Twips::FromPixels(pos.y());
    const int row = m_model.RowAt(y);
    if (row < 0 || row >= m_model.FixedRows())
        return -1;
    // The first column whose edge is near enough is chosen; columns with a negative left are
    // skipped.
    for (int c = 0; c < m_model.Cols(); ++c) {
        const int left = m_model.CellLeftOf(0, c);
        if (left < 0)
            continue;
        const int edge = Twips::ToPixels(left + m_model.ColWidth(c));
        if (std::abs(pos.x() - edge) <= 3)
            return c;
    }
    return -1;
}

void GridView::SelectAt(const QPoint& pos, bool extend)
{
    const int row = m_model.RowAt(Twips::FromPixels(pos.y()));
    const int col = m_model.ColAt(Twips::FromPixels(pos.x()));
    if (row < 0 || col < 0)
        return;
    const bool fixedRow = row < m_model.FixedRows();
    const bool fixedCol = col < m_model.FixedCols();
    // firstRow is the first scrollable row, or the last row when the grid has no scrollable rows.
    const int firstRow = std::min(m_model.FixedRows(), m_model.Rows() - 1);
    const int firstCol = std::min(m_model.FixedCols(), m_model.Cols() - 1);
    if (fixedRow && fixedCol) {
        // The corner selects everything.
        m_model.SetCurrentCell(firstRow, firstCol);
        m_model.SetRowSel(m_model.Rows() - 1);
        m_model.SetColSel(m_model.Cols() - 1);
    } else if (fixedRow) {
        // A header selects its whole column.
        if (!extend)
            m_model.SetCurrentCell(firstRow, col);
        m_model.SetRowSel(m_model.Rows() - 1);
        m_model.SetColSel(col);
    } else if (fixedCol) {
        if (!extend)
            m_model.SetCurrentCell(row, firstCol);
        m_model.SetRowSel(row);
        m_model.SetColSel(m_model.Cols() - 1);
    } else if (extend) {
        // Shift on a normal cell moves only the end of the selection and keeps the current cell as
        // the anchor.
        m_model.SetRowSel(row);
        m_model.SetColSel(col);
    } else {
        m_model.SetCurrentCell(row, col);
        // selectionMode 1 stretches the selection from the clicked cell to the last column.
        if (m_look.selectionMode == 1)
            m_model.SetColSel(m_model.Cols() - 1);
    }
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    TrackMouse(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // A press on a column edge starts a resize instead of a selection. The start x and start
        // width are kept so that each move sets the width from the whole drag.
        const int edge = ResizeEdgeAt(event->position().toPoint());
        if (edge >= 0) {
            m_resizingCol = edge;
            m_resizeStartX = event->position().toPoint().x();
            m_resizeStartWidth = m_model.ColWidth(edge);
        } else {
            SelectAt(event->position().toPoint(), event->modifiers() & Qt::ShiftModifier);
            m_selecting = true;
        }
    }
    // The handler gets every press, whatever the button.
    if (m_handler)
        m_handler->GridMouse(0, event);
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    TrackMouse(pos);
    if (m_resizingCol >= 0) {
        // The new width is the start width plus the drag distance in twips, never below 0.
        // UpdateLayout runs because the scroll bars may change.
        m_model.SetColWidth(
            m_resizingCol, std::max(0, m_resizeStartWidth + Twips::FromPixels(pos.x() - m_resizeStartX)));
        UpdateLayout();
    } else if (m_selecting && (event->buttons() & Qt::LeftButton)) {
        const int row = m_model.RowAt(Twips::FromPixels(pos.y()));
        const int col = m_model.ColAt(Twips::FromPixels(pos.x()));
        // Dragging over a header or outside the cells leaves the selection as it is.
        if (row >= m_model.FixedRows() && col >= m_model.FixedCols()) {
            m_model.SetRowSel(row);
            m_model.SetColSel(col);
        }
    } else {
        // When no resize or selection is under way, the cursor becomes a split cursor over an edge
        // that can be resized.
        setCursor(ResizeEdgeAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    }
    if (m_handler)
        m_handler->GridMouse(1, event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    TrackMouse(event->position().toPoint());
    // The end of a column resize sends no GridClick, and neither does a release outside the
    // widget.
    const bool wasResizing = m_resizingCol >= 0;
    m_resizingCol = -1;
    m_selecting = false;
    if (m_handler) {
        m_handler->GridMouse(2, event);
        if (!wasResizing && rect().contains(event->position().toPoint()))
            m_handler->GridClick();
    }
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    TrackMouse(event->position().toPoint());
    // The second press of a double click lands on the cell like the first.
    if (event->button() == Qt::LeftButton && ResizeEdgeAt(event->position().toPoint()) < 0)
        SelectAt(event->position().toPoint(), false);
    if (m_handler)
        m_handler->GridDblClick();
}

void GridView::wheelEvent(QWheelEvent* event)
{
    // 120 angle units make one wheel notch, and each notch scrolls 3 rows, upward for a positive
    // delta. Integer division drops turns of less than one notch.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        ScrollTo(m_model.TopRow() - steps * 3, m_model.LeftCol());
    // The event is accepted even when it does not scroll, so it is not passed on to the parent.
    event->accept();
}

void GridView::leaveEvent(QEvent* event)
{
    // No cell is under a pointer that is not over the grid.
    m_mouseRow = -1;
    m_mouseCol = -1;
    QWidget::leaveEvent(event);
}

void GridView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    // A screen reader entering the grid reads the current cell.
    GridAccessibility::CurrentCellMoved(*this);
}

void GridView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
    // Losing focus to a popup or another window does not validate. Only focus moving outside the
    // grid's parent asks GridValidate, and a false answer takes the focus back.
    const bool away
        = event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
    if (m_handler && m_look.causesValidation && !away) {
        QWidget* next = QApplication::focusWidget();
        QWidget* owner = parentWidget() ? parentWidget() : this;
        const bool inside = next && (next == owner || owner->isAncestorOf(next));
        if (!inside && !m_handler->GridValidate())
            setFocus(Qt::OtherFocusReason);
    }
}

void GridView::Navigate(int key, bool extend)
{
    const int firstRow = m_model.FixedRows();
    const int firstCol = m_model.FixedCols();
    if (m_model.Rows() <= firstRow || m_model.Cols() <= firstCol)
        return;
    // With Shift the move starts from the end of the selection; otherwise it starts from the
    // current cell.
    int row = extend ? m_model.RowSel() : m_model.Row();
    int col = extend ? m_model.ColSel() : m_model.Col();
    // The page keys move 10 rows when the grid can scroll and 1 row otherwise.
    const int page = std::max(1, LastTopRow() > firstRow ? 10 : 1);
    switch (key) {
    case KeyCodes::Up:
        --row;
        break;
    case KeyCodes::Down:
        ++row;
        break;
    case KeyCodes::Left:
        --col;
        break;
    case KeyCodes::Right:
        ++col;
        break;
    case KeyCodes::PageUp:
        row -= page;
        break;
    case KeyCodes::PageDown:
        row += page;
        break;
    case KeyCodes::Home:
        col = firstCol;
        break;
    case KeyCodes::End:
        col = m_model.Cols() - 1;
        break;
    default:
        return;
    }
    // Clamping keeps the move among the scrollable cells. Example: Up from the first scrollable
    // row stays on that row.
    row = std::clamp(row, firstRow, m_model.Rows() - 1);
    col = std::clamp(col, firstCol, m_model.Cols() - 1);
    if (extend) {
        m_model.SetRowSel(row);
        m_model.SetColSel(col);
    } else {
        m_model.SetCurrentCell(row, col);
    }
    // After the move, the grid scrolls so that the row and column just reached are shown.
    EnsureVisible(row, col);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    // The handler sees the key first and can mark it handled, which stops navigation.
    if (m_handler)
        m_handler->GridKeyDown(event, &handled);
    // Codes that Navigate does not know make it return without changes.
    if (const std::optional<int> code = KeyCodes::KeyCode(event); code && !handled)
        Navigate(*code, event->modifiers() & Qt::ShiftModifier);
    // Printable characters, Enter and Backspace are key presses that start an edit.
    const QString text = event->text();
    if (m_handler && !text.isEmpty()
        && (text.at(0).isPrint() || text.at(0) == QChar('\r') || text.at(0) == QChar('\b')))
        m_handler->GridKeyPress(event);
}

void GridView::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeated releases are not passed on, so the handler gets one key up for each physical
    // release.
    if (m_handler && !event->isAutoRepeat())
        m_handler->GridKeyUp(event);
}
