// ctlEditGrid's forwarded display properties: colours, lines, highlighting,
// scroll bars and the other values the inner grid draws and reacts with.
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/grid_view.h"

// Each getter reads straight from the inner grid's Look() record and returns whatever was last
// stored there.
int ctlEditGrid::AllowUserResizing() const
{
    return m_grid->Look().allowUserResizing;
}

// Setters store the value unchecked and then call MarkChanged, which flags the settings as changed
// and schedules a layout. Writing the value already held still marks a change.
void ctlEditGrid::SetAllowUserResizing(int value)
{
    m_grid->Look().allowUserResizing = value;
    MarkChanged();
}

int ctlEditGrid::Appearance() const
{
    // Kept as a bare int; no range is enforced here.
    return m_grid->Look().appearance;
}

void ctlEditGrid::SetAppearance(int value)
{
    m_grid->Look().appearance = value;
    MarkChanged();
}

OleColor ctlEditGrid::BackColor() const
{
    return m_grid->Look().backColor;
}

void ctlEditGrid::SetBackColor(OleColor value)
{
    // Colours are kept as OleColor values exactly as given; this layer does no conversion to a Qt
    // colour.
    m_grid->Look().backColor = value;
    MarkChanged();
}

OleColor ctlEditGrid::BackColorFixed() const
{
    return m_grid->Look().backColorFixed;
}

void ctlEditGrid::SetBackColorFixed(OleColor value)
{
    // The Fixed and Sel variants are separate entries in the record, so changing BackColor leaves
    // BackColorFixed and BackColorSel as they were.
    m_grid->Look().backColorFixed = value;
    MarkChanged();
}

OleColor ctlEditGrid::BackColorSel() const
{
    return m_grid->Look().backColorSel;
}

void ctlEditGrid::SetBackColorSel(OleColor value)
{
    m_grid->Look().backColorSel = value;
    MarkChanged();
}

bool ctlEditGrid::CausesValidation() const
{
    return m_grid->Look().causesValidation;
}

void ctlEditGrid::SetCausesValidation(bool value)
{
    // Only the flag is stored; setting it triggers no validation here.
    m_grid->Look().causesValidation = value;
    MarkChanged();
}

int ctlEditGrid::FocusRect() const
{
    return m_grid->Look().focusRect;
}

void ctlEditGrid::SetFocusRect(int value)
{
    m_grid->Look().focusRect = value;
    MarkChanged();
}

float ctlEditGrid::FontWidth() const
{
    return m_grid->Look().fontWidth;
}

void ctlEditGrid::SetFontWidth(float value)
{
    // A float kept exactly as passed, with no rounding to whole pixels or twips.
    m_grid->Look().fontWidth = value;
    MarkChanged();
}

OleColor ctlEditGrid::ForeColor() const
{
    return m_grid->Look().foreColor;
}

void ctlEditGrid::SetForeColor(OleColor value)
{
    m_grid->Look().foreColor = value;
    MarkChanged();
}

OleColor ctlEditGrid::ForeColorFixed() const
{
    return m_grid->Look().foreColorFixed;
}

void ctlEditGrid::SetForeColorFixed(OleColor value)
{
    m_grid->Look().foreColorFixed = value;
    MarkChanged();
}

OleColor ctlEditGrid::ForeColorSel() const
{
    return m_grid->Look().foreColorSel;
}

void ctlEditGrid::SetForeColorSel(OleColor value)
{
    m_grid->Look().foreColorSel = value;
    MarkChanged();
}

QString ctlEditGrid::FormatString() const
{
    return m_grid->Look().formatString;
}

void ctlEditGrid::SetFormatString(const QString& value)
{
    // The format text is stored unparsed; this setter does not split it into headers or widths.
    m_grid->Look().formatString = value;
    MarkChanged();
}

OleColor ctlEditGrid::GridColor() const
{
    return m_grid->Look().gridColor;
}

void ctlEditGrid::SetGridColor(OleColor value)
{
    m_grid->Look().gridColor = value;
    MarkChanged();
}

OleColor ctlEditGrid::GridColorFixed() const
{
    return m_grid->Look().gridColorFixed;
}

void ctlEditGrid::SetGridColorFixed(OleColor value)
{
    m_grid->Look().gridColorFixed = value;
    MarkChanged();
}

int ctlEditGrid::GridLineWidth() const
{
    return m_grid->Look().gridLineWidth;
}

void ctlEditGrid::SetGridLineWidth(int value)
{
    // Any int is kept, including zero or negative widths.
    m_grid->Look().gridLineWidth = value;
    MarkChanged();
}

int ctlEditGrid::GridLines() const
{
    return m_grid->Look().gridLines;
}

void ctlEditGrid::SetGridLines(int value)
{
    m_grid->Look().gridLines = value;
    MarkChanged();
}

int ctlEditGrid::GridLinesFixed() const
{
    return m_grid->Look().gridLinesFixed;
}

void ctlEditGrid::SetGridLinesFixed(int value)
{
    m_grid->Look().gridLinesFixed = value;
    MarkChanged();
}

int ctlEditGrid::HighLight() const
{
    return m_grid->Look().highLight;
}

void ctlEditGrid::SetHighLight(int value)
{
    m_grid->Look().highLight = value;
    MarkChanged();
}

int ctlEditGrid::MergeCells() const
{
    return m_grid->Look().mergeCells;
}

void ctlEditGrid::SetMergeCells(int value)
{
    // A single setting for the whole grid; the per-column and per-row merge flags live in separate
    // maps of the same record.
    m_grid->Look().mergeCells = value;
    MarkChanged();
}

int ctlEditGrid::MousePointer() const
{
    return m_grid->Look().mousePointer;
}

void ctlEditGrid::SetMousePointer(int value)
{
    m_grid->Look().mousePointer = value;
    MarkChanged();
}

int ctlEditGrid::OLEDropMode() const
{
    return m_grid->Look().oleDropMode;
}

void ctlEditGrid::SetOLEDropMode(int value)
{
    m_grid->Look().oleDropMode = value;
    MarkChanged();
}

int ctlEditGrid::PictureType() const
{
    return m_grid->Look().pictureType;
}

void ctlEditGrid::SetPictureType(int value)
{
    m_grid->Look().pictureType = value;
    MarkChanged();
}

bool ctlEditGrid::Redraw() const
{
    return m_grid->Look().redraw;
}

void ctlEditGrid::SetRedraw(bool value)
{
    // Turning redraw off stores false but still calls MarkChanged, so a layout is scheduled either
    // way.
    m_grid->Look().redraw = value;
    MarkChanged();
}

bool ctlEditGrid::RightToLeft() const
{
    return m_grid->Look().rightToLeft;
}

void ctlEditGrid::SetRightToLeft(bool value)
{
    m_grid->Look().rightToLeft = value;
    MarkChanged();
}

int ctlEditGrid::ScrollBars() const
{
    return m_grid->Look().scrollBars;
}

void ctlEditGrid::SetScrollBars(int value)
{
    // Stored as an int code with no range check.
    m_grid->Look().scrollBars = value;
    MarkChanged();
}

bool ctlEditGrid::ScrollTrack() const
{
    return m_grid->Look().scrollTrack;
}

void ctlEditGrid::SetScrollTrack(bool value)
{
    m_grid->Look().scrollTrack = value;
    MarkChanged();
}

int ctlEditGrid::SelectionMode() const
{
    return m_grid->Look().selectionMode;
}

void ctlEditGrid::SetSelectionMode(int value)
{
    // Only the mode is stored; the current selection is not altered when it changes.
    m_grid->Look().selectionMode = value;
    MarkChanged();
}

int ctlEditGrid::TextStyle() const
{
    return m_grid->Look().textStyle;
}

void ctlEditGrid::SetTextStyle(int value)
{
    m_grid->Look().textStyle = value;
    MarkChanged();
}

int ctlEditGrid::TextStyleFixed() const
{
    return m_grid->Look().textStyleFixed;
}

void ctlEditGrid::SetTextStyleFixed(int value)
{
    m_grid->Look().textStyleFixed = value;
    MarkChanged();
}

int ctlEditGrid::WhatsThisHelpID() const
{
    return m_grid->Look().whatsThisHelpID;
}

void ctlEditGrid::SetWhatsThisHelpID(int value)
{
    // The help id is kept as given; no lookup happens here.
    m_grid->Look().whatsThisHelpID = value;
    MarkChanged();
}

bool ctlEditGrid::WordWrap() const
{
    return m_grid->Look().wordWrap;
}

void ctlEditGrid::SetWordWrap(bool value)
{
    // Only the record changes; row heights are not recalculated in this setter.
    m_grid->Look().wordWrap = value;
    MarkChanged();
}

QString ctlEditGrid::MouseIcon() const
{
    return m_grid->Look().mouseIcon;
}

void ctlEditGrid::SetMouseIcon(const QString& value)
{
    // The icon is kept as a string and not loaded; an empty string is stored like any other.
    m_grid->Look().mouseIcon = value;
    MarkChanged();
}
