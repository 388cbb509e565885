// ctlEditGrid's forwarded flex-grid properties. A forwarded property reads the
// inner grid's value of the same name; writing sets it there and marks the
// saved settings as changed. The plain forwards are expanded from the property
// table; the properties below them reach the widget or do more than forward.
#include "core/screen_twips.h"
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/edit_grid_rows.h"
#include "properties/grid/grid_view.h"

#include <QDrag>
#include <QMimeData>

// Defines a const getter that returns the named member of the inner grid's Look() record.
#define BDC_GRID_LOOK_GET(Type, Name, member)                                                                \
    Type ctlEditGrid::Name() const                                                                           \
    {                                                                                                        \
        return m_grid->Look().member;                                                                        \
    }
// Read-only entries expand to nothing, so they get a getter but no setter.
#define BDC_GRID_LOOK_SET_R(Type, Name, member)
// Read-write entries get a setter that stores into Look() and then calls MarkChanged.
#define BDC_GRID_LOOK_SET_RW(Type, Name, member)                                                             \
    void ctlEditGrid::Set##Name(Type value)                                                                  \
    {                                                                                                        \
        m_grid->Look().member = value;                                                                       \
        MarkChanged();                                                                                       \
    }
// Access is pasted onto BDC_GRID_LOOK_SET_, picking the R or RW form. readDefault and writeDefault
// are accepted and dropped here.
#define BDC_GRID_DEFINE_LOOK(Access, Type, Name, member, readDefault, writeDefault)                          \
    BDC_GRID_LOOK_GET(Type, Name, member) BDC_GRID_LOOK_SET_##Access(Type, Name, member)

// Model entries forward to the Model() method of the same name rather than to a record member.
#define BDC_GRID_MODEL_GET(Type, Name)                                                                       \
    Type ctlEditGrid::Name() const                                                                           \
    {                                                                                                        \
        return Model().Name();                                                                               \
    }
#define BDC_GRID_MODEL_SET_R(Type, Name)
// The setter calls Model().Set<Name> and marks the change, mirroring the Look() form.
#define BDC_GRID_MODEL_SET_RW(Type, Name)                                                                    \
    void ctlEditGrid::Set##Name(Type value)                                                                  \
    {                                                                                                        \
        Model().Set##Name(value);                                                                            \
        MarkChanged();                                                                                       \
    }
#define BDC_GRID_DEFINE_MODEL(Access, Type, Name, readDefault, writeDefault)                                 \
    BDC_GRID_MODEL_GET(Type, Name) BDC_GRID_MODEL_SET_##Access(Type, Name)

// Indexed entries name their setter explicitly, while the model call is still built as Set<Name>,
// so the control's setter name may differ from the model's.
#define BDC_GRID_DEFINE_MODEL_AT(Type, Name, Setter, readDefault, writeDefault)                              \
    Type ctlEditGrid::Name(int index) const                                                                  \
    {                                                                                                        \
        return Model().Name(index);                                                                          \
    }                                                                                                        \
    void ctlEditGrid::Setter(int index, Type value)                                                          \
    {                                                                                                        \
        Model().Set##Name(index, value);                                                                     \
        MarkChanged();                                                                                       \
    }
// Defined by hand below.
#define BDC_GRID_DEFINED_BY_HAND(...)

// Expands the property table once with these definers. The two hand-written kinds expand to
// nothing and are written out below.
BDC_EDIT_GRID_PROPERTIES(BDC_GRID_DEFINE_LOOK, BDC_GRID_DEFINE_MODEL, BDC_GRID_DEFINE_MODEL_AT,
    BDC_GRID_DEFINED_BY_HAND, BDC_GRID_DEFINED_BY_HAND)

void ctlEditGrid::MarkChanged()
{
    // The flag records unsaved settings, and every change made through MarkChanged also schedules
    // a layout.
    m_propertiesChanged = true;
    ScheduleLayout();
}

bool ctlEditGrid::PropertiesChanged() const
{
    return m_propertiesChanged;
}

// Enabled, Font and ToolTipText live on the inner grid widget itself rather than in its Look()
// record.
bool ctlEditGrid::Enabled() const
{
    return m_grid->isEnabled();
}
void ctlEditGrid::SetEnabled(bool value)
{
    m_grid->setEnabled(value);
    MarkChanged();
}
QFont ctlEditGrid::Font() const
{
    return m_grid->font();
}
void ctlEditGrid::SetFont(QFont value)
{
    m_grid->setFont(value);
    MarkChanged();
}
QString ctlEditGrid::ToolTipText() const
{
    return m_grid->toolTip();
}
void ctlEditGrid::SetToolTipText(QString value)
{
    m_grid->setToolTip(value);
    MarkChanged();
}
long ctlEditGrid::Orientation() const
{
    return m_orientation;
}
void ctlEditGrid::SetOrientation(long value)
{
    // Held by the control itself; the inner grid never sees it.
    m_orientation = value;
    // Sets the flag directly, so unlike MarkChanged no layout is scheduled.
    m_propertiesChanged = true;
}

// Positions are set to move a column or row; reading gives the index itself.
int ctlEditGrid::ColPosition(int index) const
{
    return index;
}
void ctlEditGrid::SetColPosition(int index, int value)
{
    // Moves the column at index to position value in the model; no position is stored to read
    // back.
    Model().MoveCol(index, value);
    MarkChanged();
}
int ctlEditGrid::RowPosition(int index) const
{
    return index;
}
void ctlEditGrid::SetRowPosition(int index, int value)
{
    Model().MoveRow(index, value);
    MarkChanged();
}
bool ctlEditGrid::MergeCol(int index) const
{
    // An index never set reads as false. Setting inserts or overwrites that index's entry.
    return m_grid->Look().mergeCol.value(index, false);
}
void ctlEditGrid::SetMergeCol(int index, bool value)
{
    m_grid->Look().mergeCol.insert(index, value);
    MarkChanged();
}
bool ctlEditGrid::MergeRow(int index) const
{
    return m_grid->Look().mergeRow.value(index, false);
}
void ctlEditGrid::SetMergeRow(int index, bool value)
{
    m_grid->Look().mergeRow.insert(index, value);
    MarkChanged();
}
// The cells in reading order, row by row.
QString ctlEditGrid::TextArray(int index) const
{
    // Cols() is floored at 1 so an empty grid does not divide by zero. With 3 columns, index 7
    // maps to row 2, column 1.
    const int cols = std::max(1, Cols());
    return Model().TextMatrix(index / cols, index % cols);
}
void ctlEditGrid::SetTextArray(int index, QString value)
{
    // Same mapping as the getter, so a value written at an index reads back from the same cell.
    const int cols = std::max(1, Cols());
    Model().SetTextMatrix(index / cols, index % cols, value);
    MarkChanged();
}
QString ctlEditGrid::TextMatrix(int row, int col) const
{
    return Model().TextMatrix(row, col);
}
void ctlEditGrid::SetTextMatrix(int row, int col, const QString& value)
{
    Model().SetTextMatrix(row, col, value);
    // Changes the flag without scheduling a layout, unlike the TextArray setter.
    m_propertiesChanged = true;
}

void ctlEditGrid::SetLeftCol(int value)
{
    Model().SetLeftCol(value);
    MarkChanged();
}

int ctlEditGrid::Height() const
{
    // Measures the inner grid, while ControlHeight measures the control itself; both are reported
    // in twips.
    return Twips::FromPixels(m_grid->height());
}
int ctlEditGrid::Width() const
{
    return Twips::FromPixels(m_grid->width());
}
int ctlEditGrid::Index() const
{
    // Fixed values: the index is always 0 and Version is always 1.
    return 0;
}
int ctlEditGrid::MouseCol() const
{
    return m_grid->MouseCol();
}
int ctlEditGrid::MouseRow() const
{
    return m_grid->MouseRow();
}
int ctlEditGrid::Version() const
{
    return 1;
}
bool ctlEditGrid::ColIsVisible(int index) const
{
    return m_grid->ColIsVisible(index);
}
int ctlEditGrid::ColPos(int index) const
{
    // Uses row 0's cell for the column's left edge; RowPos likewise uses column 0 for the row's
    // top.
    return Model().CellLeftOf(0, index);
}
bool ctlEditGrid::RowIsVisible(int index) const
{
    return m_grid->RowIsVisible(index);
}
int ctlEditGrid::RowPos(int index) const
{
    return Model().CellTopOf(index, 0);
}

void ctlEditGrid::RemoveItem(int index)
{
    // Row edits go through m_rows, and these methods do not call MarkChanged.
    m_rows->RemoveItem(index);
}
void ctlEditGrid::AddItem(const QString& item, int index)
{
    m_rows->AddItem(item, index);
}
EditGridRows& ctlEditGrid::RowOps()
{
    return *m_rows;
}
const EditGridRows& ctlEditGrid::RowOps() const
{
    return *m_rows;
}

void ctlEditGrid::OLEDrag()
{
    // Drags the selected cells as text, the form a drop target understands.
    auto* drag = new QDrag(m_grid);
    auto* data = new QMimeData;
    data->setText(Model().Clip());
    drag->setMimeData(data);
    // exec runs its own event loop until the drag ends. The effect is 1 when a copy was accepted
    // and 0 for anything else, including a cancelled drag.
    int effect = drag->exec(Qt::CopyAction) == Qt::CopyAction ? 1 : 0;
    emit OLECompleteDrag(effect);
}

int ctlEditGrid::ControlLeft() const
{
    return Twips::FromPixels(x());
}
int ctlEditGrid::ControlTop() const
{
    return Twips::FromPixels(y());
}
int ctlEditGrid::ControlWidth() const
{
    return Twips::FromPixels(width());
}
int ctlEditGrid::ControlHeight() const
{
    return Twips::FromPixels(height());
}
void ctlEditGrid::SetControlGeometry(int left, int top, int width, int height)
{
    // Edges are converted and then differenced, and negative sizes are clamped to 0. With left 100
    // and width 200, the pixel width is ToPixels(300) minus ToPixels(100).
    const int x = Twips::ToPixels(left);
    const int y = Twips::ToPixels(top);
    setGeometry(
        x, y, Twips::ToPixels(left + std::max(0, width)) - x, Twips::ToPixels(top + std::max(0, height)) - y);
}
void ctlEditGrid::SetControlWidth(int width)
{
    // Reads the other three values back in twips and reapplies them, so only the width changes;
    // SetControlHeight does the same for the height.
    SetControlGeometry(ControlLeft(), ControlTop(), width, ControlHeight());
}
void ctlEditGrid::SetControlHeight(int height)
{
    SetControlGeometry(ControlLeft(), ControlTop(), ControlWidth(), height);
}
