// Saved design settings of ctlEditGrid: read back in a fixed order when the
// containing window is created, written as the values that differ from their
// defaults.
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/grid_view.h"

#include <QApplication>

namespace {

using namespace GridColors;

QFont ContainerFont(const QWidget* control)
{
    return control->parentWidget() ? control->parentWidget()->font() : QApplication::font();
}

OleColor ReadColor(const GridPropertyBag& bag, const char* name, OleColor readDefault)
{
    return static_cast<OleColor>(bag.ReadNumber(QLatin1String(name), static_cast<long>(readDefault)));
}

int ReadInt(const GridPropertyBag& bag, const char* name, int readDefault)
{
    return static_cast<int>(bag.ReadNumber(QLatin1String(name), readDefault));
}

bool ReadBool(const GridPropertyBag& bag, const char* name, bool readDefault)
{
    return bag.ReadBool(QLatin1String(name), readDefault);
}

QString ReadText(const GridPropertyBag& bag, const char* name)
{
    return bag.ReadText(QLatin1String(name), QString());
}

} // namespace

void ctlEditGrid::ReadProperties(const GridPropertyBag& bag)
{
    SetForeColor(ReadColor(bag, "ForeColor", WindowText));
    SetBackColor(ReadColor(bag, "BackColor", HighlightText));
    SetEnabled(ReadBool(bag, "Enabled", true));
    QFont font = ContainerFont(this);
    if (bag.Contains(QStringLiteral("Font")))
        font.fromString(ReadText(bag, "Font"));
    SetFont(font);
    m_grid->Look().borderStyle = ReadInt(bag, "BorderStyle", 1);
    SetWordWrap(ReadBool(bag, "WordWrap", false));
    SetWhatsThisHelpID(ReadInt(bag, "WhatsThisHelpID", 0));
    SetToolTipText(ReadText(bag, "ToolTipText"));
    SetTextStyleFixed(ReadInt(bag, "TextStyleFixed", 0));
    SetTextStyle(ReadInt(bag, "TextStyle", 0));
    SetTextArray(0, ReadText(bag, "TextArray0"));
    SetSelectionMode(ReadInt(bag, "SelectionMode", 0));
    SetScrollTrack(ReadBool(bag, "ScrollTrack", false));
    SetScrollBars(ReadInt(bag, "ScrollBars", 3));
    SetRows(ReadInt(bag, "Rows", 2));
    SetRowPosition(0, ReadInt(bag, "RowPosition0", 0));
    SetRowHeightMin(ReadInt(bag, "RowHeightMin", 0));
    // Rows are never lower than the editors laid over them.
    SetRowHeightMin(285);
    SetRowHeightOf(0, ReadInt(bag, "RowHeight0", 0));
    SetRowData(0, bag.ReadNumber(QStringLiteral("RowData0"), 0));
    SetRightToLeft(ReadBool(bag, "RightToLeft", false));
    SetRedraw(ReadBool(bag, "Redraw", true));
    SetPictureType(ReadInt(bag, "PictureType", 0));
    SetOrientation(bag.ReadNumber(QStringLiteral("Orientation"), 0));
    SetOLEDropMode(ReadInt(bag, "OLEDropMode", 0));
    SetMousePointer(ReadInt(bag, "MousePointer", 0));
    SetMouseIcon(ReadText(bag, "MouseIcon"));
    SetMergeRow(0, ReadBool(bag, "MergeRow0", false));
    SetMergeCol(0, ReadBool(bag, "MergeCol0", false));
    SetMergeCells(ReadInt(bag, "MergeCells", 0));
    SetHighLight(ReadInt(bag, "HighLight", 1));
    SetGridLineWidth(ReadInt(bag, "GridLineWidth", 1));
    SetGridLinesFixed(ReadInt(bag, "GridLinesFixed", 2));
    SetGridLines(ReadInt(bag, "GridLines", 1));
    SetGridColorFixed(ReadColor(bag, "GridColorFixed", 0));
    SetGridColor(ReadColor(bag, "GridColor", Rgb(192, 192, 192)));
    SetFormatString(ReadText(bag, "FormatString"));
    SetFontWidth(
        static_cast<float>(bag.ReadText(QStringLiteral("FontWidth"), QStringLiteral("0")).toDouble()));
    SetFocusRect(ReadInt(bag, "FocusRect", 1));
    SetFixedRows(ReadInt(bag, "FixedRows", 1));
    SetFixedCols(ReadInt(bag, "FixedCols", 1));
    SetFixedAlignment(0, ReadInt(bag, "FixedAlignment0", 0));
    SetFillStyle(ReadInt(bag, "FillStyle", 0));
    SetColWidth(0, ReadInt(bag, "ColWidth0", 0));
    SetCols(ReadInt(bag, "Cols", 2));
    SetColPosition(0, ReadInt(bag, "ColPosition0", 0));
    SetColData(0, bag.ReadNumber(QStringLiteral("ColData0"), 0));
    SetColAlignment(0, ReadInt(bag, "ColAlignment0", 0));
    SetCellPicture(ReadText(bag, "CellPicture"));
    SetCausesValidation(ReadBool(bag, "CausesValidation", true));
    SetAppearance(ReadInt(bag, "Appearance", 1));
    SetAllowUserResizing(ReadInt(bag, "AllowUserResizing", 0));
    m_propertiesChanged = false;
}

void ctlEditGrid::WriteProperties(GridPropertyBag& bag) const
{
    auto number = [&bag](const char* name, long value, long writeDefault) {
        bag.WriteNumber(QLatin1String(name), value, writeDefault);
    };
    auto flag = [&bag](const char* name, bool value, bool writeDefault) {
        bag.WriteBool(QLatin1String(name), value, writeDefault);
    };
    auto text = [&bag](const char* name, const QString& value) {
        bag.WriteText(QLatin1String(name), value, QString());
    };
    number("ForeColor", ForeColor(), WindowText);
    // Left out only when it equals what reading assumes, so every colour
    // comes back as it was stored.
    number("BackColor", BackColor(), HighlightText);
    flag("Enabled", Enabled(), true);
    bag.WriteText(QStringLiteral("Font"), Font().toString(), ContainerFont(this).toString());
    number("BorderStyle", BorderStyle(), 1);
    flag("WordWrap", WordWrap(), false);
    number("WhatsThisHelpID", WhatsThisHelpID(), 0);
    text("ToolTipText", ToolTipText());
    number("TextStyleFixed", TextStyleFixed(), 0);
    number("TextStyle", TextStyle(), 0);
    text("TextArray0", TextArray(0));
    number("SelectionMode", SelectionMode(), 0);
    flag("ScrollTrack", ScrollTrack(), false);
    number("ScrollBars", ScrollBars(), 3);
    number("Rows", Rows(), 2);
    number("RowHeightMin", RowHeightMin(), 0);
    number("RowHeight0", Model().RowHeight(0) == 0 ? 0 : Model().RowHeight(0), 0);
    number("RowData0", RowData(0), 0);
    flag("RightToLeft", RightToLeft(), false);
    flag("Redraw", Redraw(), true);
    number("PictureType", PictureType(), 0);
    number("Orientation", Orientation(), 0);
    number("OLEDropMode", OLEDropMode(), 0);
    number("MousePointer", MousePointer(), 0);
    text("MouseIcon", MouseIcon());
    text("CellPicture", CellPicture());
    flag("MergeRow0", MergeRow(0), false);
    flag("MergeCol0", MergeCol(0), false);
    number("MergeCells", MergeCells(), 0);
    number("HighLight", HighLight(), 1);
    number("GridLineWidth", GridLineWidth(), 1);
    number("GridLinesFixed", GridLinesFixed(), 2);
    number("GridLines", GridLines(), 1);
    number("GridColorFixed", GridColorFixed(), 0);
    number("GridColor", GridColor(), Rgb(192, 192, 192));
    text("FormatString", FormatString());
    bag.WriteText(QStringLiteral("FontWidth"), QString::number(FontWidth()), QStringLiteral("0"));
    number("FocusRect", FocusRect(), 1);
    number("FixedRows", FixedRows(), 1);
    number("FixedCols", FixedCols(), 1);
    number("FixedAlignment0", FixedAlignment(0), 0);
    number("FillStyle", FillStyle(), 0);
    number("ColWidth0", ColWidth(0), 0);
    number("Cols", Cols(), 2);
    number("ColData0", ColData(0), 0);
    number("ColAlignment0", ColAlignment(0), 0);
    flag("CausesValidation", CausesValidation(), true);
    number("Appearance", Appearance(), 1);
    number("AllowUserResizing", AllowUserResizing(), 0);
    number("ForeColorSel", ForeColorSel(), HighlightText);
    number("ForeColorFixed", ForeColorFixed(), ButtonText);
    number("BackColorSel", BackColorSel(), Highlight);
    number("BackColorFixed", BackColorFixed(), ButtonFace);
    m_propertiesChanged = false;
}
